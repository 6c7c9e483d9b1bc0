/*
 * Swings the door's leaf with a tween when a collider enters the trigger and back when one leaves.
 * Both handlers kill the running tween first, so a reversal starts from the leaf's present angle.
 */
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Fields.h"
#include "game/meta/MetaDoor.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tween.h"

namespace game {

void MetaDoor::VisitFields(engine::FieldVisitor& v) { v("openAngles", _openAngles); }

engine::Transform* MetaDoor::Leaf() const { return transform()->GetChild(0); }

void MetaDoor::OnTriggerEnter(engine::Collider& other) {
  engine::Transform* leaf = Leaf();
  if (!leaf) return;
  // Compares world x: a visitor at x 5 with the leaf at 4 gives +120 degrees by default, one at 3
  // gives -120.
  const float side = other.transform()->position().x > leaf->position().x ? 1.0f : -1.0f;
  engine::DOKill(leaf);
  engine::DOLocalRotateQuaternion(*leaf, engine::QuatFromEuler({0, side * _openAngles, 0}), SWING_SECONDS);
}

void MetaDoor::OnTriggerExit(engine::Collider&) {
  engine::Transform* leaf = Leaf();
  if (!leaf) return;
  engine::DOKill(leaf);
  engine::DOLocalRotateQuaternion(*leaf, engine::Quat(1, 0, 0, 0), SWING_SECONDS);
}

PLIMSETT_REGISTER_COMPONENT(MetaDoor)

}  // namespace game
