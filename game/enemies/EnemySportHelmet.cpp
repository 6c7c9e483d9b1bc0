/*
 * Hands a hit on the helmet to the shared armour knock-off, using the rigid body found in Awake.
 */
#include "game/enemies/EnemySportHelmet.h"

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/enemies/ArmourPiece.h"

namespace game {

void EnemySportHelmet::Awake() {
  _body = GetComponent<engine::Rigidbody>();

}

// Worn armour is kinematic, so a non-kinematic body means it is off; without a body it never
// counts as off.
bool EnemySportHelmet::isOff() const { return _body && !_body->isKinematic(); }

void EnemySportHelmet::OnHit(const engine::Vec3& direction) {
  if (!KnockOffArmour(_body.get(), transform(), direction)) return;

}

PLIMSETT_REGISTER_COMPONENT(EnemySportHelmet)

}  // namespace game
