/*
 * Holds a helmet still until a hit knocks it loose, using the body's kinematic flag as the record
 * of whether it is still worn.
 */
#include "game/enemies/EnemyCone.h"

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/enemies/ArmourPiece.h"

namespace game {

void EnemyCone::Awake() {
  _body = GetComponent<engine::Rigidbody>();
  _collider = GetComponent<engine::Collider>();
  if (engine::Collider* c = _collider.get()) c->SetEnabled(false);
  if (engine::Rigidbody* b = _body.get()) b->SetIsKinematic(true);
}

bool EnemyCone::isOff() const { return _body && !_body->isKinematic(); }

// The collider is switched on only when KnockOffArmour reports success; otherwise it is left as it
// was.
void EnemyCone::OnHit(const engine::Vec3& direction) {
  if (!KnockOffArmour(_body.get(), transform(), direction)) return;
  if (engine::Collider* c = _collider.get()) c->SetEnabled(true);
}

PLIMSETT_REGISTER_COMPONENT(EnemyCone)

}  // namespace game
