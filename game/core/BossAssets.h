#pragma once
// Content the boss figure is made from that is worth reading before a boss room is built.

namespace game {

// The boss's animator controller and, through it, its animation clips (about 24 M
// instructions of reading and parsing the first time).
inline constexpr const char* BOSS_ANIMATOR_CONTROLLER = "animation/controllers/Boss.json";
// Seconds into a level's play at which the controller is read: a quiet moment, long before
// the level is won and the next room (perhaps a boss room) is built in one frame.
inline constexpr float BOSS_ANIMATIONS_READ_AT = 1.0f;

}  // namespace game
