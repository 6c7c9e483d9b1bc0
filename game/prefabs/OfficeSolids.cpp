/*
 * Gives prefab objects their physical side: colliders for bodies and triggers, and boxes that
 * block the navigation mesh or add to it. AddSolid uses one size and centre for both, so paths
 * agree with what bodies hit.
 */
#include "engine/core/GameObject.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavMeshWalkable.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PlaneCollider.h"
#include "game/core/GameLayers.h"
#include "game/prefabs/OfficePieces.h"

namespace game::office {

void AddSolid(engine::GameObject& go, const engine::Vec3& size, const engine::Vec3& center, bool walkable) {
  auto* box = go.AddComponent<engine::BoxCollider>();
  box->SetSize(size);
  box->SetCenter(center);
  if (walkable) {
    // Walkable ground must not become an obstacle as well, which would cut it out.
    AddWalkable(go, size, center);
  } else {
    auto* o = go.AddComponent<engine::NavMeshObstacle>();
    o->size = size;
    o->center = center;
  }
}

void AddWalkable(engine::GameObject& go, const engine::Vec3& size, const engine::Vec3& center) {
  auto* w = go.AddComponent<engine::NavMeshWalkable>();
  w->size = size;
  w->center = center;
}

void AddGround(engine::GameObject& go) { go.AddComponent<engine::PlaneCollider>(); }

void AddTrigger(engine::GameObject& go, const engine::Vec3& size, const engine::Vec3& center) {
  // The layer applies to the whole object, so give a trigger its own.
  go.SetLayer(GameLayers::ZONES);
  auto* box = go.AddComponent<engine::BoxCollider>();
  box->SetIsTrigger(true);
  box->SetSize(size);
  box->SetCenter(center);
}

}  // namespace game::office
