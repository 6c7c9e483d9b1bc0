#pragma once
// The named parameters through which an office enemy's animator is driven: idle pose, walk,
// punches, throws, hit reactions. Parameter ids are hashed from the names once; the trigger
// last fired is kept for inspection.

#include <string>

#include "engine/core/Component.h"
#include "game/core/Countdown.h"
#include "game/enemies/AnimationType.h"

namespace engine {
class Animator;
}

namespace game {

class EnemyAnimations : public engine::Component {
  PLIMSETT_COMPONENT(EnemyAnimations)

 public:
  static constexpr const char* IDLE = "Idle";
  static constexpr const char* IDLE_ID = "IdleId";
  static constexpr const char* WALK = "Walk";
  static constexpr const char* PUNCH_LEFT = "Punch_Left";
  static constexpr const char* PUNCH_RIGHT = "Punch_Right";
  static constexpr const char* THROW = "Throw";
  static constexpr const char* HIT_DOUBLE = "HitDouble";
  static constexpr const char* HIT_TRIPLE = "HitTriple";
  static constexpr const char* SWORD_SLASH = "SwordSlash";
  static constexpr const char* SWORD_WALK = "SwordWalk";
  static constexpr const char* RICOCHET_THROW = "RicoshetThrow";
  static constexpr float HIT_SPEED_SECONDS = 1.0f;  // scaled time at full speed after landing a punch
  static constexpr float HIT_SPEED_SLOW = 0.2f;     // animation speed afterwards

  // The idle pose this enemy shows: the authored type, or the raw id when the type is None.
  int IdlePoseId() const;

  void IdleAnim();
  void SetIdleAnim(AnimationType type);
  void WalkAnim(bool isSimpleWalk);
  void PlayThrow(bool isSimple);
  void NotFatalHit(bool isDouble);
  void HitPlayer(bool isRight);
  void PlaySwordSlash();
  void SetHitSpeed();

  const std::string& lastTrigger() const { return _lastTrigger; }
  int idleId() const { return _idleId; }
  float speed() const { return _speed; }

  void Awake() override;
  void Update() override;
  void VisitFields(engine::FieldVisitor& v) override;

 protected:
  // Fires the trigger `id` (hashed from `name`) and remembers `name` as the last trigger.
  void TriggerById(int id, const char* name);
  void SetFloatById(int id, float value);

 private:
  void Trigger(const char* name);
  void SetIdleId(int id);
  void SetSpeed(float speed);

  engine::Ref<engine::Animator> _animationController;
  AnimationType _animationType = AnimationType::None;
  int _animationId = 0;
  Countdown _hitSpeed;  // scaled
  std::string _lastTrigger;
  int _idleId = 0;
  float _speed = 1.0f;
};

}  // namespace game
