// Static office pieces: floor, walls, furniture, and the look-down marker. Each prefab's
// origin is on the floor; furniture faces +z before rotation.

#include "engine/core/GameObject.h"
#include "engine/data/PrefabLibrary.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/player/PlayerLookDown.h"
#include "game/prefabs/OfficeDimensions.h"
#include "game/prefabs/OfficeMeshes.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vec3;

engine::MeshRenderer* AddLook(GameObject& go, const char* mesh) {
  auto* r = go.AddComponent<engine::MeshRenderer>();
  r->SetMesh(engine::MeshLibrary::Get(mesh));
  r->SetSharedMaterial(office::VertexColourMaterial());
  return r;
}

void BuildFloor(GameObject& root) {
  root.SetTag("Flor");
  AddLook(root, "office_floor")->castShadows = false;
  // The ceiling above this piece of floor; it must not shade the room from the light.
  GameObject* ceiling = GameObject::Create("Ceiling", root.transform());
  auto* r = AddLook(*ceiling, "office_ceiling");
  r->SetSharedMaterial(office::UnlitVertexColourMaterial());
  r->castShadows = false;
  r->receiveShadows = false;
}
void BuildWall(GameObject& root) { AddLook(root, "office_wall"); }
void BuildDesk(GameObject& root) { AddLook(root, "office_desk"); }
void BuildChair(GameObject& root) { AddLook(root, "office_chair"); }
void BuildMonitor(GameObject& root) { AddLook(root, "office_monitor"); }
void BuildPlant(GameObject& root) { AddLook(root, "office_plant"); }
void BuildCooler(GameObject& root) { AddLook(root, "office_cooler"); }
void BuildDoor(GameObject& root) { AddLook(root, "office_door"); }
void BuildCabinet(GameObject& root) { AddLook(root, "office_cabinet"); }
void BuildLookDownMarker(GameObject& root) { root.AddComponent<PlayerLookDown>(); }
// The office's ceiling light as one directional light with soft shadows.
void BuildLight(GameObject& root) {
  auto* light = root.AddComponent<engine::Light>();
  light->intensity = 1.05f;
  light->shadowStrength = 0.45f;
}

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
PLIMSETT_REGISTER_PREFAB("OfficeLight", BuildLight)

}  // namespace game
