#pragma once
// Turns a level description into the scene document the game loads: the level controller
// with its packs, the player rig, the ground and floor pieces tagged "Flor", walls, enemies,
// look-down markers and furniture, all as instances of the game's prefabs.

#include <nlohmann/json.hpp>

#include <string>

#include "tools/levelgen/LevelDescription.h"

namespace levelgen {

// Prefab names the scenes use; the game registers builders for each.
inline constexpr const char* PLAYER_PREFAB = "PlayerRig";
inline constexpr const char* ENEMY_PREFAB = "OfficeEnemy";
inline constexpr const char* FLOOR_PREFAB = "OfficeFloorTile";    // look and walkable area
inline constexpr const char* GROUND_PREFAB = "OfficeGround";       // the plane that holds bodies up
inline constexpr const char* WALL_PREFAB = "OfficeWall";
inline constexpr const char* LOOK_DOWN_PREFAB = "LookDownMarker";
inline constexpr const char* LIGHT_PREFAB = "OfficeLight";
inline constexpr const char* FLOOR_TAG = "Flor";
// Object path, inside the enemy prefab, of the component that holds the idle pose.
inline constexpr const char* ENEMY_ANIMATIONS_PATH = "Move/Body";

// Prefab of a decoration kind ("desk" -> "Desk").
std::string DecorationPrefab(const std::string& kind);

// `buildIndex` names the scene ("Level 5" for index 6: levels count from 1 at index 2).
nlohmann::ordered_json BuildLevelScene(const LevelDescription& level, int buildIndex);

// The file text: stable formatting, so regenerated scenes diff cleanly.
std::string SceneText(const nlohmann::ordered_json& scene);

}  // namespace levelgen
