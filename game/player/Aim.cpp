/*
 * Turns the object to face its target anew on each update, leaving the rotation alone when no
 * target is set.
 */
#include "game/player/Aim.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/data/RefField.h"

namespace game {

void Aim::Update() {
  engine::Transform* target = _target.get();
  if (!target) return;
  const engine::Vec3 d = target->position() - transform()->position();
  // Compares the squared distance, so the limit is 0.00001 units.
  if (glm::dot(d, d) < 1e-10f) return;  // no direction to face
  transform()->SetRotation(engine::LookRotation(d));
}

void Aim::VisitFields(engine::FieldVisitor& v) { v("_target", _target); }

PLIMSETT_REGISTER_COMPONENT(Aim)

}  // namespace game
