/*
 * Passes a hit on the hand weapon to the shared armour knock-off, with the rigid body found in
 * Awake.
 */
#include "game/enemies/EnemyWeapon.h"

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/enemies/ArmourPiece.h"

namespace game {

void EnemyWeapon::Awake() {
  _body = GetComponent<engine::Rigidbody>();

}

// Held while kinematic, off once physics moves it; with no body it never reports off.
bool EnemyWeapon::isOff() const { return _body && !_body->isKinematic(); }

void EnemyWeapon::OnHit(const engine::Vec3& direction) {
  if (!KnockOffArmour(_body.get(), transform(), direction)) return;

}

PLIMSETT_REGISTER_COMPONENT(EnemyWeapon)

}  // namespace game
