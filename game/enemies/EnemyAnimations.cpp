#include "game/enemies/EnemyAnimations.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/time/Time.h"

namespace game {

void EnemyAnimations::Awake() { IdleAnim(); }

int EnemyAnimations::IdlePoseId() const {
  return _animationType == AnimationType::None ? _animationId : static_cast<int>(_animationType);
}

void EnemyAnimations::Trigger(const char* name) { _lastTrigger = name; }
void EnemyAnimations::SetIdleId(int id) { _idleId = id; }
void EnemyAnimations::SetSpeed(float speed) { _speed = speed; }

void EnemyAnimations::IdleAnim() {
  Trigger(IDLE);
  SetIdleId(IdlePoseId());
}

void EnemyAnimations::SetIdleAnim(AnimationType type) {
  Trigger(IDLE);
  SetIdleId(static_cast<int>(type));
}

void EnemyAnimations::WalkAnim(bool isSimpleWalk) { Trigger(isSimpleWalk ? WALK : SWORD_WALK); }
void EnemyAnimations::PlayThrow(bool isSimple) { Trigger(isSimple ? THROW : RICOCHET_THROW); }
void EnemyAnimations::NotFatalHit(bool isDouble) { Trigger(isDouble ? HIT_DOUBLE : HIT_TRIPLE); }
void EnemyAnimations::HitPlayer(bool isRight) { Trigger(isRight ? PUNCH_RIGHT : PUNCH_LEFT); }
void EnemyAnimations::PlaySwordSlash() { Trigger(SWORD_SLASH); }

void EnemyAnimations::SetHitSpeed() {
  SetSpeed(1.0f);
  _hitSpeed.Start(HIT_SPEED_SECONDS);
}

void EnemyAnimations::Update() {
  if (_hitSpeed.Tick(engine::Time::deltaTime())) SetSpeed(HIT_SPEED_SLOW);
}

void EnemyAnimations::VisitFields(engine::FieldVisitor& v) {
  v("_animationType", _animationType);
  v("_animationId", _animationId);
}

PLIMSETT_REGISTER_COMPONENT(EnemyAnimations)

}  // namespace game
