// Static office pieces: floor, walls, furniture, the ceiling light and the look-down marker.
// Each prefab's origin is on the floor; furniture faces +z before rotation.

#include "engine/core/GameObject.h"
#include "engine/data/PrefabLibrary.h"
#include "game/player/PlayerLookDown.h"
#include "game/prefabs/OfficeDimensions.h"
#include "game/prefabs/OfficePieces.h"

namespace game {
namespace {

using engine::GameObject;
using office::AddLook;
using office::AddSolid;

constexpr float ROOM_BAND_WIDTH = 10.0f;  // metres: the corridor's width

constexpr engine::Vec3 FLOOR_SIZE{office::FLOOR_TILE, office::FLOOR_THICKNESS, office::FLOOR_TILE};
constexpr engine::Vec3 FLOOR_CENTER{0, -office::FLOOR_THICKNESS * 0.5f, 0};

// A piece of floor as seen and walked on, with the ceiling above it; it must not shade the
// room from the light.
void BuildFloorLook(GameObject& root) {
  root.SetTag("Flor");
  AddLook(root, "office_floor", false);
  GameObject* ceiling = GameObject::Create("Ceiling", root.transform());
  AddLook(*ceiling, "office_ceiling", false, false);
}
// A floor piece that holds bodies up by itself (a floor with holes, a room of its own).
void BuildFloor(GameObject& root) {
  BuildFloorLook(root);
  AddSolid(root, FLOOR_SIZE, FLOOR_CENTER, true);
}
// A floor piece over the level's ground plane: looks and walkable area only.
void BuildFloorTile(GameObject& root) {
  BuildFloorLook(root);
  office::AddWalkable(root, FLOOR_SIZE, FLOOR_CENTER);
}
// The ground of a whole level whose floor has no holes: one infinite plane at floor height.
void BuildGround(GameObject& root) {
  root.SetTag("Flor");
  office::AddGround(root);
}
void BuildWall(GameObject& root) {
  AddLook(root, "office_wall");
  AddSolid(root, {office::WALL_THICKNESS, office::WALL_HEIGHT, office::FLOOR_TILE}, {0, office::WALL_HEIGHT * 0.5f, 0});
}
void BuildDesk(GameObject& root) {
  AddLook(root, "office_desk");
  AddSolid(root, {1.6f, office::DESK_HEIGHT, 0.8f}, {0, office::DESK_HEIGHT * 0.5f, 0});
}
void BuildChair(GameObject& root) {
  AddLook(root, "office_chair");
  AddSolid(root, {0.5f, 1.1f, 0.5f}, {0, 0.55f, 0});
}
// Stands on a desk, whose box already blocks the way.
void BuildMonitor(GameObject& root) { AddLook(root, "office_monitor"); }
void BuildPlant(GameObject& root) {
  AddLook(root, "office_plant");
  AddSolid(root, {0.45f, 1.3f, 0.45f}, {0, 0.65f, 0});
}
void BuildCooler(GameObject& root) {
  AddLook(root, "office_cooler");
  AddSolid(root, {0.36f, 1.45f, 0.36f}, {0, 0.72f, 0});
}
void BuildDoor(GameObject& root) {
  AddLook(root, "office_door");
  AddSolid(root, {1.2f, 2.2f, 0.12f}, {0, 1.1f, 0});
}
void BuildCabinet(GameObject& root) {
  AddLook(root, "office_cabinet");
  AddSolid(root, {0.5f, 1.3f, 0.6f}, {0, 0.65f, 0});
}
// A band across the corridor: the player walking through it makes the camera look down.
void BuildLookDownMarker(GameObject& root) {
  root.AddComponent<PlayerLookDown>();
  office::AddTrigger(root, {ROOM_BAND_WIDTH, 3.0f, 1.0f}, {0, 1.5f, 0});
}

}  // namespace

void BuildOfficeLight(GameObject& root);  // OfficeLightPrefab.cpp

PLIMSETT_REGISTER_PREFAB("OfficeFloor", BuildFloor)
PLIMSETT_REGISTER_PREFAB("OfficeFloorTile", BuildFloorTile)
PLIMSETT_REGISTER_PREFAB("OfficeGround", BuildGround)
PLIMSETT_REGISTER_PREFAB("OfficeWall", BuildWall)
PLIMSETT_REGISTER_PREFAB("Desk", BuildDesk)
PLIMSETT_REGISTER_PREFAB("Chair", BuildChair)
PLIMSETT_REGISTER_PREFAB("Monitor", BuildMonitor)
PLIMSETT_REGISTER_PREFAB("Plant", BuildPlant)
PLIMSETT_REGISTER_PREFAB("WaterCooler", BuildCooler)
PLIMSETT_REGISTER_PREFAB("Door", BuildDoor)
PLIMSETT_REGISTER_PREFAB("Cabinet", BuildCabinet)
PLIMSETT_REGISTER_PREFAB("LookDownMarker", BuildLookDownMarker)
PLIMSETT_REGISTER_PREFAB("OfficeLight", BuildOfficeLight)

}  // namespace game
