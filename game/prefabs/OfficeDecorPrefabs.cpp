// Static office pieces: floor, walls, furniture, and the look-down marker. Each prefab's
// origin is on the floor; furniture faces +z before rotation.

#include "engine/core/GameObject.h"
#include "engine/data/PrefabLibrary.h"
#include "game/player/PlayerLookDown.h"
#include "game/prefabs/OfficeDimensions.h"

namespace game {
namespace {

using engine::GameObject;

void BuildFloor(GameObject& root) { root.SetTag("Flor"); }
void BuildWall(GameObject&) {}
void BuildDesk(GameObject&) {}
void BuildChair(GameObject&) {}
void BuildMonitor(GameObject&) {}
void BuildPlant(GameObject&) {}
void BuildCooler(GameObject&) {}
void BuildDoor(GameObject&) {}
void BuildCabinet(GameObject&) {}
void BuildLookDownMarker(GameObject& root) { root.AddComponent<PlayerLookDown>(); }

}  // namespace

PLIMSETT_REGISTER_PREFAB("OfficeFloor", BuildFloor)
PLIMSETT_REGISTER_PREFAB("OfficeWall", BuildWall)
PLIMSETT_REGISTER_PREFAB("Desk", BuildDesk)
PLIMSETT_REGISTER_PREFAB("Chair", BuildChair)
PLIMSETT_REGISTER_PREFAB("Monitor", BuildMonitor)
PLIMSETT_REGISTER_PREFAB("Plant", BuildPlant)
PLIMSETT_REGISTER_PREFAB("WaterCooler", BuildCooler)
PLIMSETT_REGISTER_PREFAB("Door", BuildDoor)
PLIMSETT_REGISTER_PREFAB("Cabinet", BuildCabinet)
PLIMSETT_REGISTER_PREFAB("LookDownMarker", BuildLookDownMarker)

}  // namespace game
