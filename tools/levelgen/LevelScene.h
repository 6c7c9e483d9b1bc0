#pragma once
// Turns a level description into the scene document the game loads: the level controller
// with its packs and the slow motion of every knock-out, the player rig, the ground and floor
// pieces tagged "Flor", walls, glass, enemies, props and furniture, all as instances of the
// game's prefabs.

#include <nlohmann/json.hpp>

#include <string>

#include "tools/levelgen/LevelDescription.h"

namespace levelgen {

// Prefab names the scenes use; the game registers builders for each.
inline constexpr const char* PLAYER_PREFAB = "PlayerRig";
inline constexpr const char* ENEMY_PREFAB = "OfficeEnemy";          // walking kinds
inline constexpr const char* THROWER_PREFAB = "OfficeThrower";      // Throw and Ricochet
inline constexpr const char* CANNON_PREFAB = "CannonDwarf";         // Dwarf
inline constexpr const char* POLISHER_PREFAB = "PolisherEnemy";     // carry=polisher
inline constexpr const char* FLOOR_PREFAB = "OfficeFloor";            // solid: holds bodies up itself
inline constexpr const char* FLOOR_TILE_PREFAB = "OfficeFloorTile";    // look and walkable area only
inline constexpr const char* GROUND_PREFAB = "OfficeGround";           // the plane under the lowest storey
inline constexpr const char* WALL_PREFAB = "OfficeWall";
inline constexpr const char* GLASS_PANE_PREFAB = "GlassPane";
inline constexpr const char* GLASS_FLOOR_PREFAB = "GlassFloor";
inline constexpr const char* CEILING_PREFAB = "OfficeCeiling";
inline constexpr const char* SWING_DOOR_PREFAB = "SwingDoor";
inline constexpr const char* LOOK_DOWN_PREFAB = "LookDownMarker";
inline constexpr const char* LIGHT_PREFAB = "OfficeLight";
inline constexpr const char* FLOOR_TAG = "Flor";
// Object path, inside the walking and throwing enemy prefabs, of the idle pose's component.
inline constexpr const char* ENEMY_ANIMATIONS_PATH = "Move/Body";
// Object path, inside the cannon prefab, of the dwarf's EnemyComponent.
inline constexpr const char* DWARF_PATH = "Cannon/Dwarf";
// Sizes the prefabs are built at, metres: instances are scaled to the plan.
inline constexpr float FLOOR_PREFAB_SIZE = 10.0f;   // square
inline constexpr float WALL_PREFAB_LENGTH = 10.0f;  // along its local z
inline constexpr float WALL_PREFAB_HEIGHT = 3.2f;
inline constexpr float WALL_THICKNESS = 0.2f;
inline constexpr float SLAB_THICKNESS = 0.2f;    // a floor piece, below its walking surface
inline constexpr float GLASS_PANE_MAX_WIDTH = 1.6f;  // a partition is cut into panes no wider

// Prefab of a decoration kind ("desk" -> "Desk"), of a loose or shattering object kind
// ("mug" -> "LooseMug", "vase" -> "ShatterVase"), of an enemy.
std::string DecorationPrefab(const std::string& kind);
std::string LoosePrefab(const std::string& kind);
std::string ShatterPrefab(const std::string& kind);
std::string EnemyPrefab(const Placement& enemy);
// Mesh of a floor style.
std::string FloorMesh(const std::string& style);

// `buildIndex` names the scene ("Level 5" for index 6: levels count from 1 at index 2).
nlohmann::ordered_json BuildLevelScene(const LevelDescription& level, int buildIndex);

// The file text: stable formatting, so regenerated scenes diff cleanly.
std::string SceneText(const nlohmann::ordered_json& scene);

}  // namespace levelgen
