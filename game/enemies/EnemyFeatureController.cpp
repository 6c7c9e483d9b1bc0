/*
 * Fits out an enemy in two stages driven by its EnemyComponent's events. Setup chooses helmets,
 * weapon, health and idle animation from the kind; Active later starts movement and hands over to
 * the thrower or the cannon. Both look for parts on inactive objects too, so gear that is switched
 * off is still found.
 */
#include "game/enemies/EnemyFeatureController.h"

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/RefField.h"
#include "game/enemies/EnemyAnimations.h"
#include "game/enemies/EnemyCannon.h"
#include "game/enemies/EnemyComponent.h"
#include "game/enemies/EnemyCone.h"
#include "game/enemies/EnemyHealth.h"
#include "game/enemies/EnemyMove.h"
#include "game/enemies/EnemyThrow.h"
#include "game/enemies/EnemyWeapon.h"

namespace game {

void EnemyFeatureController::Awake() {
  _enemyComponent = GetComponent<EnemyComponent>();
  _enemyMove = GetComponentInChildren<EnemyMove>(true);
  _enemyHealth = GetComponent<EnemyHealth>();
  if (EnemyComponent* e = _enemyComponent.get()) {
    // Subscribing in Awake matters: a set-up event raised before this point would not reach the
    // enemy.
    e->OnSetup.Subscribe(this, &EnemyFeatureController::Setup);
    e->OnActive.Subscribe(this, &EnemyFeatureController::Active);
  }
}

// Removes both handlers so that the events do not call into a destroyed component.
void EnemyFeatureController::OnDestroy() {
  if (EnemyComponent* e = _enemyComponent.get()) {
    e->OnSetup.Unsubscribe(this, &EnemyFeatureController::Setup);
    e->OnActive.Unsubscribe(this, &EnemyFeatureController::Active);
  }
}

void EnemyFeatureController::Setup(EnemyType type) {
  // Returning here also leaves the dwarf's authored health in place.
  if (type == EnemyType::Dwarf) return;  // a dwarf keeps what its prefab gives it
  // Gear is set both on and off, so the prefab's own state does not matter. DoubleKick gets the
  // simple helmet, TripleKick that helmet and the weapon, Ricochet the sport helmet, and other
  // kinds reaching here get none.
  if (EnemyCone* h = simpleHelmet.get()) h->gameObject()->SetActive(type == EnemyType::DoubleKick || type == EnemyType::TripleKick);
  if (EnemyCone* h = sportHelmet.get()) h->gameObject()->SetActive(type == EnemyType::Ricochet);
  if (EnemyWeapon* w = weapon.get()) w->gameObject()->SetActive(type == EnemyType::TripleKick);
  if (EnemyHealth* health = _enemyHealth.get()) health->SetHealthValue(HealthForEnemyType(type));
  if (type == EnemyType::TripleKick)
    if (auto* anim = GetComponentInChildren<EnemyAnimations>(true)) anim->SetIdleAnim(AnimationType::SwordSlash);
}

void EnemyFeatureController::Active(EnemyType type) {
  // Runs for every kind, the dwarf included, before any special attack is started.
  if (EnemyMove* move = _enemyMove.get()) move->Activate(type);
  // Throwing kinds and the cannon dwarf carry their own attack components; an enemy prefab
  // without them simply walks at the player.
  if (type == EnemyType::Throw || type == EnemyType::Ricochet) {
    if (auto* thrower = GetComponentInChildren<EnemyThrow>(true)) {
      // The thrower is enabled first, then told its kind, which it needs to tell Throw from
      // Ricochet.
      thrower->SetEnabled(true);
      thrower->OnActivate(type);
    }
  } else if (type == EnemyType::Dwarf) {
    // The dwarf rides inside its cannon: the cannon is the object that carries it.
    if (auto* cannon = gameObject()->GetComponentInParent<EnemyCannon>(true)) cannon->Activate();
  }
}

void EnemyFeatureController::VisitFields(engine::FieldVisitor& v) {
  v("simpleHelmet", simpleHelmet);
  v("sportHelmet", sportHelmet);
  v("weapon", weapon);
}

PLIMSETT_REGISTER_COMPONENT(EnemyFeatureController)

}  // namespace game
