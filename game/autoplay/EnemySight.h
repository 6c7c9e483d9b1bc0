#pragma once
// What the bot sees of the level: what there is to strike within the weapon's reach in front
// of the player. Standing enemies (and objects thrown at the player) are met with wide sweeps;
// a dwarf in flight comes straight at the player, fast, and is met with the weapon held out
// in front, shaking; a ball that can be struck back is met with short quick swipes across the
// middle.

namespace game {

enum class BotTarget { None, Enemy, Dwarf, Ball };

inline constexpr float BOT_REACH = 2.6f;          // metres from the player, floor plane
inline constexpr float BOT_VIEW_COS = 0.0f;       // anywhere in front: the character may still be turning
inline constexpr float BOT_THROWN_REACH = 2.4f;   // metres: a thrown object about to arrive

BotTarget WhatIsInReach();

}  // namespace game
