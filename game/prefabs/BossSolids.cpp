/*
 * Gives the boss and its room their physical parts. The boss has three: a kinematic capsule for
 * standing, a body without a collider, and a ragdoll built from that body's skeleton, so the
 * skeleton must be in place before the ragdoll is asked for. The room gets boxes that also shape
 * the navigation mesh, hulls to land on and a trigger for the door. The functions only add and set
 * up components; moving and switching them is left to other code.
 */
#include "engine/core/GameObject.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ragdoll/PuppetMaster.h"
#include "engine/ragdoll/RagdollBuilder.h"
#include "game/boss/BossWeaponDamage.h"
#include "game/core/GameLayers.h"
#include "game/prefabs/BossPieces.h"

namespace game::boss_pieces {

void AddBossCapsule(engine::GameObject& go) {
  // Kinematic: the capsule moves with the boss as the fixtures place and turn it.
  auto* rb = go.AddComponent<engine::Rigidbody>();
  rb->SetIsKinematic(true);
  rb->SetUseGravity(false);
  auto* capsule = go.AddComponent<engine::CapsuleCollider>();
  capsule->SetRadius(BOSS_CAPSULE_RADIUS);
  capsule->SetHeight(BOSS_CAPSULE_HEIGHT);
  // A capsule is placed by its middle, so half the height, 1.15 m, puts its lower end at the
  // object's origin.
  capsule->SetCenter({0, BOSS_CAPSULE_HEIGHT * 0.5f, 0});
}

void AddBossBodySolid(engine::GameObject& body) {
  // No collider: the standing capsule and the limbs are what the world meets. Without
  // gravity the body only travels where a killing blow sends it, and the hips follow.
  auto* rb = body.AddComponent<engine::Rigidbody>();
  rb->SetMass(30.0f);
  rb->SetDrag(1.5f);
  rb->SetAngularDrag(2.0f);
  // Mass and drag have no effect on its motion until other code makes the body non-kinematic.
  rb->SetIsKinematic(true);
  rb->SetUseGravity(false);
}

engine::GameObject* BuildBossRagdoll(engine::GameObject& root, engine::GameObject& body) {
  engine::RagdollSettings settings;
  settings.totalMass = 90.0f;
  settings.internalCollisions = false;
  settings.continuousCollision = true;  // thrown hard against the room's walls
  engine::PuppetMaster* puppet = engine::RagdollBuilder::BuildHumanoid(*body.transform(), settings, root.transform());
  // Callers must be ready for null; nothing has been renamed or tagged by then.
  if (!puppet) return nullptr;
  engine::GameObject* ragdoll = puppet->gameObject();
  ragdoll->SetName("Ragdoll");
  for (const engine::Muscle& m : puppet->muscles())
    if (m.name == "Head")
      if (engine::Rigidbody* limb = m.rigidbody.get()) limb->gameObject()->SetTag(BossWeaponDamage::BOSS_FACE_TAG);
  return ragdoll;
}

void AddBlock(engine::GameObject& go, const engine::Vec3& size, const engine::Vec3& center) {
  auto* box = go.AddComponent<engine::BoxCollider>();
  box->SetSize(size);
  box->SetCenter(center);
  // The obstacle repeats the collider's box, so paths avoid the same space that bodies bump into.
  // Change both together.
  auto* o = go.AddComponent<engine::NavMeshObstacle>();
  o->size = size;
  o->center = center;
}

void AddLandingHull(engine::GameObject& go, const engine::Vec3& size, const engine::Vec3& center) {
  auto* hull = go.AddComponent<engine::MeshCollider>();
  const engine::Vec3 h = size * 0.5f;
  std::vector<engine::Vec3> points;
  // Collects the box's eight corners, half the size either way from `center`, as the points of the
  // hull.
  for (float x : {-h.x, h.x})
    for (float y : {-h.y, h.y})
      for (float z : {-h.z, h.z}) points.push_back(center + engine::Vec3(x, y, z));
  hull->SetPoints(std::move(points));
}

void AddDoorVolume(engine::GameObject& go, const engine::Vec3& size, const engine::Vec3& center) {
  go.SetLayer(GameLayers::ZONES);
  auto* box = go.AddComponent<engine::BoxCollider>();
  box->SetIsTrigger(true);
  box->SetSize(size);
  box->SetCenter(center);
}

}  // namespace game::boss_pieces
