/*
 * Slows the game when an enemy dies and restores it later. Each death event books a timer that
 * yields the slowed scale, and Update sets the scale to 1 when a timer falls due.
 */
#include "game/enemies/EnemySlowMotion.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/time/Time.h"
#include "game/core/GameEvents.h"

namespace game {

void EnemySlowMotion::Start() {
  if (GameEvents* events = GameEvents::Instance()) {
    events->OnEnemyDie.Subscribe(this, &EnemySlowMotion::OnEnemyDie);
    _subscribed = true;
  }
}

void EnemySlowMotion::OnDestroy() {
  if (_subscribed)
    if (GameEvents* events = GameEvents::Instance()) events->OnEnemyDie.Unsubscribe(this, &EnemySlowMotion::OnEnemyDie);
  // A level torn down mid slow motion must not leave the next one slowed.
  if (_timers.HasPending()) engine::Time::SetTimeScale(1.0f);
}

void EnemySlowMotion::OnEnemyDie() {
  // Timed on the unscaled clock: at a scale of 0.2, 1.5 scaled seconds would last 7.5 real ones.
  engine::Time::SetTimeScale(_timers.OnDeath(engine::Time::unscaledTime(), slowMotionEffect, slowMotionDuration));
}

void EnemySlowMotion::Update() {
  if (_timers.TakeDue(engine::Time::unscaledTime()) > 0) engine::Time::SetTimeScale(1.0f);
}

void EnemySlowMotion::VisitFields(engine::FieldVisitor& v) {
  v("slowMotionEffect", slowMotionEffect);
  v("slowMotionDuration", slowMotionDuration);
}

PLIMSETT_REGISTER_COMPONENT(EnemySlowMotion)

}  // namespace game
