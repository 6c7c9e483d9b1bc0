#pragma once
// Sizes shared by the level generator's layout and the prefabs, metres.

namespace game::office {

inline constexpr float FLOOR_TILE = 10.0f;       // square floor piece
inline constexpr float FLOOR_THICKNESS = 0.2f;   // floor top is at y = 0
inline constexpr float WALL_HEIGHT = 3.2f;
inline constexpr float WALL_THICKNESS = 0.2f;
inline constexpr float DESK_HEIGHT = 0.75f;
inline constexpr float EYE_HEIGHT = 1.6f;        // the player's camera above the floor
inline constexpr float ENEMY_HEIGHT = 1.8f;

}  // namespace game::office
