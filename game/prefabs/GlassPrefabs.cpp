// Breakable glass: a partition pane ("GlassPane", one metre wide in its local x, standing on
// the floor, instances scaled along x to their width) and a glass floor ("GlassFloor", one
// metre square in its local x y plane; placed turned face down, scaled to its size, its top at
// the floor's level). The ceiling over a glass floor is "OfficeCeiling".

#include "engine/core/GameObject.h"
#include "engine/data/PrefabLibrary.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavMeshWalkable.h"
#include "engine/physics/BoxCollider.h"
#include "game/hazards/Glass_Vertical.h"
#include "game/player/PlayerGlassFlor.h"
#include "game/prefabs/OfficePieces.h"
#include "game/prefabs/StaffPieces.h"
#include "game/prefabs/StaffShapes.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vec3;

constexpr float PANE_DEPTH = 0.1f;          // metres through a pane, for contacts and walking round it
constexpr float FLOOR_PANE_THICKNESS = 0.1f;
constexpr float FLOOR_ZONE_INSET = 0.18f;   // of each side: the player drops once well over the glass
constexpr float FLOOR_ZONE_HEIGHT = 0.3f;   // metres above the glass the character's feet meet

// Shards under `parent`, laid out as `shards` says, and the pane's component wired to them.
GameObject* AddShards(GameObject& parent, Glass_Vertical& glass, const std::vector<staff::Piece>& shards) {
  GameObject* pieces = GameObject::Create("Pieces", parent.transform());
  int n = 0;
  for (const staff::Piece& s : shards) {
    GameObject* shard = GameObject::Create("Shard " + std::to_string(++n), pieces->transform());
    shard->transform()->SetLocalPositionAndRotation(s.position, engine::QuatFromEuler({0, 0, s.yawDegrees}));
    staff::AddGlassLook(*shard, s.mesh);
  }
  glass.pieces = pieces;
  GameObject* fx = GameObject::Create("GlassFX", parent.transform());
  glass.GlassFX = staff::AddBurst(*fx, staff::Burst::Glass);
  return pieces;
}

void BuildGlassPane(GameObject& root) {
  auto* glass = root.AddComponent<Glass_Vertical>();
  GameObject* pane = GameObject::Create("Glass", root.transform());
  staff::AddGlassLook(*pane, staff::PaneGlass());
  glass->glass = pane;
  GameObject* frame = GameObject::Create("Frame", root.transform());
  staff::AddStaffLook(*frame, staff::PaneFrame());
  GameObject* top = GameObject::Create("FrameUp", root.transform());
  staff::AddStaffLook(*top, staff::PaneFrameTop());
  glass->frameUp = top;
  GameObject* mask = GameObject::Create("Mask", root.transform());
  staff::AddGlassLook(*mask, staff::PaneMask());
  glass->mask = mask;
  AddShards(root, *glass, staff::PaneShards());
  // Whatever enters the pane breaks it: a trigger, so that a body flying into it goes on
  // through. Walkers go round it.
  auto* box = root.AddComponent<engine::BoxCollider>();
  box->SetIsTrigger(true);
  box->SetSize({1.0f, staff::PANE_HEIGHT, PANE_DEPTH});
  box->SetCenter({0, staff::PANE_HEIGHT * 0.5f, 0});
  auto* obstacle = root.AddComponent<engine::NavMeshObstacle>();
  obstacle->size = {1.0f, staff::PANE_HEIGHT, PANE_DEPTH};
  obstacle->center = {0, staff::PANE_HEIGHT * 0.5f, 0};
}

void BuildGlassFloor(GameObject& root) {
  auto* glass = root.AddComponent<Glass_Vertical>();
  glass->isFlor = true;
  GameObject* pane = GameObject::Create("Glass", root.transform());
  staff::AddGlassLook(*pane, staff::FloorGlass());
  glass->glass = pane;
  AddShards(root, *glass, staff::FloorShards());
  // Ground to walk on: local -z is up once the prefab is laid face down.
  const Vec3 slab{1.0f, 1.0f, FLOOR_PANE_THICKNESS};
  const Vec3 slabCenter{0, 0, FLOOR_PANE_THICKNESS * 0.5f};
  auto* box = root.AddComponent<engine::BoxCollider>();
  box->SetSize(slab);
  box->SetCenter(slabCenter);
  auto* walkable = root.AddComponent<engine::NavMeshWalkable>();
  walkable->size = slab;
  walkable->center = slabCenter;
  // The part that gives way under the character.
  GameObject* zone = GameObject::Create("BreakZone", root.transform());
  const float inner = 1.0f - 2.0f * FLOOR_ZONE_INSET;
  office::AddTrigger(*zone, {inner, inner, FLOOR_ZONE_HEIGHT}, {0, 0, -FLOOR_ZONE_HEIGHT * 0.5f});
  zone->AddComponent<PlayerGlassFlor>();
}

// The ceiling over an opening in the floor pieces (a glass floor), 10 m square like a floor piece's.
void BuildCeiling(GameObject& root) { office::AddLook(root, "office_ceiling", false, false); }

}  // namespace

PLIMSETT_REGISTER_PREFAB("GlassPane", BuildGlassPane)
PLIMSETT_REGISTER_PREFAB("GlassFloor", BuildGlassFloor)
PLIMSETT_REGISTER_PREFAB("OfficeCeiling", BuildCeiling)

}  // namespace game
