#include "game/enemies/EnemyPart.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/data/RefField.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/core/GameEvents.h"
#include "game/core/PlayerComponent.h"
#include "game/enemies/EnemyBody.h"
#include "game/enemies/EnemyHealth.h"
#include "game/enemies/EnemyMove.h"
#include "game/player/WeaponDamage.h"

namespace game {

void PuppetParent::VisitFields(engine::FieldVisitor& v) { v("EnemyBody", enemyBody); }

void EnemyPart::SetEnemyHealth(EnemyHealth* health) { _enemyHealth = health; }

void EnemyPart::Awake() {
  if (auto* parent = gameObject()->GetComponentInParent<PuppetParent>(true)) _enemyBody = parent->enemyBody.get();
  // Limbs carried by the animated body itself (no separate ragdoll) belong to that body.
  if (!_enemyBody) _enemyBody = gameObject()->GetComponentInParent<EnemyBody>(true);
  _enemyHealth = gameObject()->GetComponentInParent<EnemyHealth>(true);
}

bool EnemyPart::HitEnemy() {
  EnemyHealth* health = _enemyHealth.get();
  return health && health->Hit();
}

void EnemyPart::OnCollisionEnter(const engine::Collision&) {
  // Flying enemies set exploding office objects off; those belong to the office hazards.
}

void EnemyHitHandler::Start() {
  if (engine::GameObject* rig = _ragdollObject.get()) rig->SetActive(false);
}

void EnemyHitHandler::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject()->GetComponent<WeaponDamage>()) return;
  if (engine::GameObject* rig = _ragdollObject.get()) rig->SetActive(true);
}

void EnemyHitHandler::VisitFields(engine::FieldVisitor& v) { v("_ragdollObject", _ragdollObject); }

void EnemyTrigger::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject()->GetComponent<PlayerComponent>()) return;
  if (EnemyMove* move = _enemyMove.get()) move->CanMove = true;
  if (GameEvents* events = GameEvents::Instance()) events->OnEnemyTrigger.Raise();
}

void EnemyTrigger::VisitFields(engine::FieldVisitor& v) { v("_enemyMove", _enemyMove); }

PLIMSETT_REGISTER_COMPONENT(PuppetParent)
PLIMSETT_REGISTER_COMPONENT(EnemyPart)
PLIMSETT_REGISTER_COMPONENT(EnemyHitHandler)
PLIMSETT_REGISTER_COMPONENT(EnemyTrigger)

}  // namespace game
