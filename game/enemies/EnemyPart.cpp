/*
 * Connects physics contacts to an enemy. A limb looks up its body and health among its parents and
 * passes hits to that health. Two trigger volumes act earlier: one switches the ragdoll object on
 * when a weapon enters, the other lets the enemy walk when the player does.
 */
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
#include "game/enemies/ThrowBall.h"
#include "game/hazards/ExplosedStaff.h"
#include "game/player/WeaponDamage.h"

namespace game {

void PuppetParent::VisitFields(engine::FieldVisitor& v) { v("EnemyBody", enemyBody); }

void EnemyPart::SetEnemyHealth(EnemyHealth* health) { _enemyHealth = health; }

void EnemyPart::Awake() {
  // The ragdoll's own link is asked first; the search for a body among the parents is the fallback
  // for limbs without one.
  if (auto* parent = gameObject()->GetComponentInParent<PuppetParent>(true)) _enemyBody = parent->enemyBody.get();
  // Limbs carried by the animated body itself (no separate ragdoll) belong to that body.
  if (!_enemyBody) _enemyBody = gameObject()->GetComponentInParent<EnemyBody>(true);
  _enemyHealth = gameObject()->GetComponentInParent<EnemyHealth>(true);
}

bool EnemyPart::HitEnemy() {
  EnemyHealth* health = _enemyHealth.get();
  // A limb with no health linked returns false, the same answer as for a fatal hit.
  return health && health->Hit();
}

void EnemyPart::OnCollisionEnter(const engine::Collision& collision) {
  // A flying body sets off the office objects that shatter.
  if (engine::GameObject* other = collision.gameObject())
    if (auto* staff = other->GetComponent<ExplosedStaff>()) staff->PlayExplode();
}

void EnemyHitHandler::Start() {
  if (engine::GameObject* rig = _ragdollObject.get()) rig->SetActive(false);
}

void EnemyHitHandler::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject* go = other.gameObject();
  const ThrowBall* ball = go->GetComponentInParent<ThrowBall>(true);
  // A thrown ball counts only while it flies back, so one on its way to the player does not wake
  // the ragdoll.
  if (!go->GetComponent<WeaponDamage>() && !(ball && ball->IsFlyBack())) return;
  if (engine::GameObject* rig = _ragdollObject.get()) rig->SetActive(true);
}

void EnemyHitHandler::VisitFields(engine::FieldVisitor& v) { v("_ragdollObject", _ragdollObject); }

void EnemyTrigger::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject()->GetComponent<PlayerComponent>()) return;
  // This only permits walking: EnemyMove::Update still returns early until Activate has run.
  if (EnemyMove* move = _enemyMove.get()) move->CanMove = true;
  if (GameEvents* events = GameEvents::Instance()) events->OnEnemyTrigger.Raise();
}

void EnemyTrigger::VisitFields(engine::FieldVisitor& v) { v("_enemyMove", _enemyMove); }

PLIMSETT_REGISTER_COMPONENT(PuppetParent)
PLIMSETT_REGISTER_COMPONENT(EnemyPart)
PLIMSETT_REGISTER_COMPONENT(EnemyHitHandler)
PLIMSETT_REGISTER_COMPONENT(EnemyTrigger)

}  // namespace game
