#include "engine/core/GameObject.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavMeshWalkable.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/GameLayers.h"
#include "game/prefabs/OfficePieces.h"

namespace game::office {

void AddSolid(engine::GameObject& go, const engine::Vec3& size, const engine::Vec3& center, bool walkable) {
  auto* box = go.AddComponent<engine::BoxCollider>();
  box->SetSize(size);
  box->SetCenter(center);
  if (walkable) {
    auto* w = go.AddComponent<engine::NavMeshWalkable>();
    w->size = size;
    w->center = center;
  } else {
    auto* o = go.AddComponent<engine::NavMeshObstacle>();
    o->size = size;
    o->center = center;
  }
}

void AddTrigger(engine::GameObject& go, const engine::Vec3& size, const engine::Vec3& center) {
  go.SetLayer(GameLayers::ZONES);
  auto* box = go.AddComponent<engine::BoxCollider>();
  box->SetIsTrigger(true);
  box->SetSize(size);
  box->SetCenter(center);
}

}  // namespace game::office
