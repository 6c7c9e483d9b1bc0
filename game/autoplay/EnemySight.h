#pragma once
// What the bot sees of the level: whether a standing enemy is within the weapon's reach in
// front of the player.

namespace game {

inline constexpr float BOT_REACH = 2.6f;          // metres from the player, floor plane
inline constexpr float BOT_VIEW_COS = 0.34f;      // within 70 degrees of the view direction

bool EnemyInWeaponReach();

}  // namespace game
