#pragma once
// What the bot sees of the level: whether something to strike is within the weapon's reach in
// front of the player: a standing enemy, an object thrown at the player, a dwarf in flight.

namespace game {

inline constexpr float BOT_REACH = 2.6f;          // metres from the player, floor plane
inline constexpr float BOT_VIEW_COS = 0.34f;      // within 70 degrees of the view direction
inline constexpr float BOT_THROWN_REACH = 2.4f;   // metres: a thrown object about to arrive
inline constexpr float BOT_DWARF_REACH = 3.2f;    // metres: a dwarf in flight, which comes fast

bool EnemyInWeaponReach();

}  // namespace game
