/*
 * Adds the physics and navigation parts of an enemy: the walking agent, the solid body, armour,
 * the two trigger zones and limb colliders. Bodies start kinematic, so the physics engine doesn't
 * move them until other code releases them. Shapes are placed on the assumption that an object's
 * origin is at the enemy's feet, or at the joint for a limb.
 */
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/GameLayers.h"
#include "game/prefabs/EnemyPieces.h"
#include "game/prefabs/OfficeDimensions.h"

namespace game::enemy_pieces {

void AddWalker(engine::GameObject& move) {
  auto* agent = move.AddComponent<engine::NavMeshAgent>();
  agent->speed = WALK_SPEED;
  agent->acceleration = 10.0f;
  agent->angularSpeed = 360.0f;
  agent->stoppingDistance = STOP_SHORT;
  agent->radius = 0.32f;
  agent->height = office::ENEMY_HEIGHT;
}

void AddBodySolid(engine::GameObject& body) {
  auto* rb = body.AddComponent<engine::Rigidbody>();
  rb->SetMass(BODY_MASS);
  rb->SetDrag(1.5f);
  rb->SetAngularDrag(2.0f);
  // Mass and drag have no effect while the body is kinematic; they count once it is released.
  rb->SetIsKinematic(true);
  auto* capsule = body.AddComponent<engine::CapsuleCollider>();
  capsule->SetRadius(BODY_RADIUS);
  capsule->SetHeight(office::ENEMY_HEIGHT);
  capsule->SetCenter({0, office::ENEMY_HEIGHT * 0.5f, 0});
}

void AddArmour(engine::GameObject& piece, Armour kind) {
  AddArmourLook(piece, kind);
  auto* rb = piece.AddComponent<engine::Rigidbody>();
  rb->SetMass(kind == Armour::HandWeapon ? 1.2f : 0.8f);
  rb->SetIsKinematic(true);
  // Knocked off, a helmet's round collider would roll on for the rest of the level (a real
  // one is a dome and tips over): it stops within a couple of seconds and sleeps.
  rb->SetAngularDrag(2.0f);
  // The colliders follow the meshes of ArmourMesh, so change both together. The box equals the
  // keyboard's body, and one sphere serves both helmets: its top is at 0.18 + 0.15 = 0.33, just
  // above the hard hat's 0.325.
  if (kind == Armour::HandWeapon) {
    auto* box = piece.AddComponent<engine::BoxCollider>();
    box->SetSize({0.05f, 0.16f, 0.62f});
    box->SetCenter({0, -0.06f, 0.3f});
  } else {
    auto* sphere = piece.AddComponent<engine::SphereCollider>();
    sphere->SetRadius(0.15f);
    sphere->SetCenter({0, 0.18f, 0});
  }
}

void AddHitZone(engine::GameObject& zone) {
  zone.SetLayer(GameLayers::ZONES);
  // Its own kinematic body: the zone walks with the enemy.
  auto* rb = zone.AddComponent<engine::Rigidbody>();
  rb->SetIsKinematic(true);
  rb->SetUseGravity(false);
  auto* capsule = zone.AddComponent<engine::CapsuleCollider>();
  capsule->SetIsTrigger(true);
  capsule->SetRadius(HIT_ZONE_RADIUS);
  // Centred on the body, the extra 0.4 m is split evenly: 0.2 m above the head and 0.2 m below the
  // feet.
  capsule->SetHeight(office::ENEMY_HEIGHT + 0.4f);
  capsule->SetCenter({0, office::ENEMY_HEIGHT * 0.5f, 0});
}

void AddWakeZone(engine::GameObject& zone) {
  zone.SetLayer(GameLayers::ZONES);
  auto* box = zone.AddComponent<engine::BoxCollider>();
  box->SetIsTrigger(true);
  box->SetSize({WAKE_ZONE_SIZE, 2.5f, WAKE_ZONE_SIZE});
  // Half the 2.5 m height, so the box stands on the floor. It reaches 3.5 m to each side.
  box->SetCenter({0, 1.25f, 0});
}

void AddLimbCollider(engine::GameObject& limb, int bone) {
  using engine::HUMANOID_BONES;
  // The first child in table order sets the length and direction of the limb; further children are
  // ignored.
  int child = -1;
  for (int i = 0; i < engine::HUMANOID_BONE_COUNT; ++i)
    if (HUMANOID_BONES[i].parent == bone) {
      child = i;
      break;
    }
  const float r = HUMANOID_BONES[bone].radius + 0.02f;
  // A bone without a child has no length to span, so it gets a sphere. The head gets one in any
  // case, with its own size.
  if (child < 0 || bone == engine::BONE_HEAD) {
    auto* sphere = limb.AddComponent<engine::SphereCollider>();
    sphere->SetRadius(bone == engine::BONE_HEAD ? 0.14f : r + 0.02f);
    sphere->SetCenter(bone == engine::BONE_HEAD ? engine::Vec3(0, 0.12f, 0) : engine::Vec3(0, -0.04f, 0.03f));
    return;
  }
  const engine::Vec3 d = HUMANOID_BONES[child].restPosition - HUMANOID_BONES[bone].restPosition;
  auto* capsule = limb.AddComponent<engine::CapsuleCollider>();
  capsule->SetRadius(bone <= engine::BONE_CHEST ? r + 0.03f : r);
  // The height includes the round caps, so a bone 0.4 m long with r = 0.06 gives 0.52 and the caps
  // reach past both joints.
  capsule->SetHeight(glm::length(d) + 2.0f * r);
  capsule->SetCenter(d * 0.5f);
  // Limbs hang along y at rest; the body parts sideways (hips to legs) are short anyway.
  capsule->SetDirection(std::fabs(d.x) > std::fabs(d.y) ? engine::CapsuleCollider::X_AXIS : engine::CapsuleCollider::Y_AXIS);
}

}  // namespace game::enemy_pieces
