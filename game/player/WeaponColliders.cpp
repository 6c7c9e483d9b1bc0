/*
 * Sets up the trigger colliders by which weapons report hits. AddPiece has to run before SetPiece,
 * which only adjusts an existing capsule and otherwise does nothing; SetBox likewise needs its
 * box.
 */
#include "game/player/WeaponColliders.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"

namespace game::weapon_colliders {

void SetBox(engine::GameObject& go, const engine::Vec3& size, const engine::Vec3& center) {
  if (auto* c = go.GetComponent<engine::BoxCollider>()) {
    c->SetIsTrigger(true);
    c->SetSize(size);
    c->SetCenter(center);
  }
}

void AddPiece(engine::GameObject& go) {
  auto* body = go.AddComponent<engine::Rigidbody>();
  // RubberWeapon places the pieces itself, so physics must not move them.
  body->SetIsKinematic(true);
  body->SetUseGravity(false);
  auto* capsule = go.AddComponent<engine::CapsuleCollider>();
  capsule->SetDirection(engine::CapsuleCollider::Z_AXIS);
  capsule->SetIsTrigger(true);
}

void SetPiece(engine::GameObject& go, float radius, float length, bool enabled) {
  if (auto* c = go.GetComponent<engine::CapsuleCollider>()) {
    c->SetRadius(radius);
    // A capsule's height includes both round caps, so it cannot be less than the diameter: radius
    // 0.06 with length 0.05 gives 0.12.
    c->SetHeight(std::max(2.0f * radius, length));
    c->SetCenter({0, 0, length * 0.5f});
    c->SetEnabled(enabled);
  }
}

}  // namespace game::weapon_colliders
