#pragma once
// The giant hand of the hand fight: a swipe across the screen (or a tap) becomes a slap that
// lands on the boss 0.2 s later; the next slap can start 0.5 s after that.

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "game/core/Countdown.h"

namespace engine {
class Animator;
class Camera;
class ParticleSystem;
}  // namespace engine

namespace game {

class BossAnimation;
class BossModeController;

class HandMoveController : public engine::Component {
  PLIMSETT_COMPONENT(HandMoveController)

 public:
  static constexpr float SWIPE_PIXELS = 5.0f;    // a press moving farther is a swipe
  static constexpr float HIT_AFTER = 0.2f;       // scaled seconds from the slap's start to the blow
  static constexpr float RECOVER = 0.5f;         // scaled seconds after the blow until the next slap
  static constexpr float KILL_STRENGTH = 300.0f;

  engine::Ref<engine::Transform> hand2;  // the hand's visual, turned to the swipe's angle
  engine::Ref<engine::ParticleSystem> slapFX;
  engine::Vec3 Direction{0, 0, 0};       // of the last slap: unit length or zero

  bool isSlap() const { return _isSlap; }
  bool isBossDead() const { return _isBossDead; }
  int slaps() const { return _slaps; }

  void HitBoss();

  void Start() override;
  void Update() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  bool Ready() const;
  void BeginSlap(float angleDegrees, bool unmirrored, const engine::Vec3& direction);
  void PlayHitReaction();

  engine::Ref<BossModeController> _bossModeController;
  engine::Ref<BossAnimation> _bossAnimation;
  engine::Vec3 _posOld{0, 0, 0};
  engine::Ref<engine::Animator> _handAnim;
  engine::Ref<engine::Camera> _cam;
  bool _isSlap = false;
  bool _isBossDead = false;
  bool _pressOnUi = false;
  Countdown _blow;     // scaled: the slap's start to its blow
  Countdown _recover;  // scaled: the blow to the next slap
  int _slaps = 0;
};

}  // namespace game
