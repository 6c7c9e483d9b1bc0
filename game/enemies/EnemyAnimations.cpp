/*
 * Turns requests such as walk, throw or punch into animator parameters. The public calls go
 * through Trigger, which finds the id for a name and passes it to TriggerById; the idle calls also
 * set the pose number. The trigger, pose and speed are recorded before the animator is looked up,
 * so the getters answer even without one.
 */
#include "game/enemies/EnemyAnimations.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/time/Time.h"

#include <utility>

namespace game {

namespace {
// Parameter ids, hashed once for the class.
int IdOf(const char* name) {
  using E = EnemyAnimations;
  static const std::pair<const char*, int> ids[] = {
      {E::IDLE, engine::Animator::StringToHash(E::IDLE)},
      {E::IDLE_ID, engine::Animator::StringToHash(E::IDLE_ID)},
      {E::WALK, engine::Animator::StringToHash(E::WALK)},
      {E::PUNCH_LEFT, engine::Animator::StringToHash(E::PUNCH_LEFT)},
      {E::PUNCH_RIGHT, engine::Animator::StringToHash(E::PUNCH_RIGHT)},
      {E::THROW, engine::Animator::StringToHash(E::THROW)},
      {E::HIT_DOUBLE, engine::Animator::StringToHash(E::HIT_DOUBLE)},
      {E::HIT_TRIPLE, engine::Animator::StringToHash(E::HIT_TRIPLE)},
      {E::SWORD_SLASH, engine::Animator::StringToHash(E::SWORD_SLASH)},
      {E::SWORD_WALK, engine::Animator::StringToHash(E::SWORD_WALK)},
      {E::RICOCHET_THROW, engine::Animator::StringToHash(E::RICOCHET_THROW)},
  };
  // Compares pointers, not text, which suits callers passing the class's own constants. Any other
  // pointer falls through to hashing below, which gives the same id for the same text.
  for (const auto& [n, id] : ids)
    if (n == name) return id;
  return engine::Animator::StringToHash(name);
}
}  // namespace

void EnemyAnimations::Awake() {
  _animationController = GetComponent<engine::Animator>();
  // Needs the animator found just above, or the first trigger would reach nothing.
  IdleAnim();
}

int EnemyAnimations::IdlePoseId() const {
  // With type Sit the result is 2 whatever `_animationId` holds; with None and an id of 12 it is
  // 12.
  return _animationType == AnimationType::None ? _animationId : static_cast<int>(_animationType);
}

void EnemyAnimations::Trigger(const char* name) { TriggerById(IdOf(name), name); }

void EnemyAnimations::TriggerById(int id, const char* name) {
  _lastTrigger = name;
  if (engine::Animator* a = _animationController.get()) a->SetTrigger(id);
}

void EnemyAnimations::SetFloatById(int id, float value) {
  if (engine::Animator* a = _animationController.get()) a->SetFloat(id, value);
}

void EnemyAnimations::SetIdleId(int id) {
  _idleId = id;
  if (engine::Animator* a = _animationController.get()) a->SetInteger(IdOf(IDLE_ID), id);
}

void EnemyAnimations::SetSpeed(float speed) {
  _speed = speed;
  if (engine::Animator* a = _animationController.get()) a->SetSpeed(speed);
}

void EnemyAnimations::IdleAnim() {
  Trigger(IDLE);
  SetIdleId(IdlePoseId());
}

// Leaves `_animationType` as it is, so a later IdleAnim goes back to the authored pose.
void EnemyAnimations::SetIdleAnim(AnimationType type) {
  Trigger(IDLE);
  SetIdleId(static_cast<int>(type));
}

void EnemyAnimations::WalkAnim(bool isSimpleWalk) { Trigger(isSimpleWalk ? WALK : SWORD_WALK); }
void EnemyAnimations::PlayThrow(bool isSimple) { Trigger(isSimple ? THROW : RICOCHET_THROW); }
void EnemyAnimations::NotFatalHit(bool isDouble) { Trigger(isDouble ? HIT_DOUBLE : HIT_TRIPLE); }
void EnemyAnimations::HitPlayer(bool isRight) { Trigger(isRight ? PUNCH_RIGHT : PUNCH_LEFT); }
void EnemyAnimations::PlaySwordSlash() { Trigger(SWORD_SLASH); }

// Full speed lasts for the countdown, then Update drops it to 0.2. Within this class only another
// SetHitSpeed raises it again.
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
