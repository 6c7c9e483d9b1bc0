#pragma once
// The press fight: the boss's hand is caught in a roller press, and every tap pulls it a
// step further in along the track while its flat copy comes out of the other side. At the
// tenth tap the boss is gone and the flat copy flies off the press.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/boss/BossTaps.h"
#include "game/core/BossMode.h"

namespace game {

class BossModeController;
class BossAnimation;

class BossPress : public engine::Component {
  PLIMSETT_COMPONENT(BossPress)

 public:
  static constexpr float JUMP_DELAY = 0.3f;     // seconds before the boss jumps to the press
  static constexpr float JUMP_SECONDS = 1.0f;
  static constexpr float JUMP_HEIGHT = 0.275f;  // metres
  static constexpr float TURN_AT = 1.3f;        // seconds into the walk-up when it turns to the press
  static constexpr float TURN_SECONDS = 0.25f;
  static constexpr float STEP_SECONDS = 0.15f;  // the boss's move per tap
  static constexpr float SLIM_STEP = 0.3f;      // metres the flat copy comes out per tap
  static constexpr float SLIM_SECONDS = 0.3f;
  static constexpr float TURN_BACK_SECONDS = 1.0f;

  engine::Ref<engine::GameObject> hand;  // pointing hand
  engine::Ref<engine::Transform> bossWaitPoint;
  engine::Ref<engine::Transform> bossStartPoint;
  engine::Ref<engine::Transform> bossEndPoint;
  engine::Ref<engine::Transform> playerPoint;
  engine::Ref<engine::GameObject> slim;      // the flat copy; its animator is off until the kill
  engine::Ref<engine::Transform> slimHit;    // where the camera looks at the kill
  float hitCooldown = 0.15f;                 // seconds between accepted taps

  engine::Transform* PlayerPosition() const { return playerPoint.get(); }
  const TapState& taps() const { return _taps; }
  int presses() const { return _presses; }
  bool isFinished() const { return _finished; }

  void Setup(BossMode bossMode);
  void OnWeaponThrow();
  void OnBossStart(BossMode mode);
  void PlayHit();
  void MoveToPressPoint();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  void Arrived();
  void Finish();

  engine::Ref<BossModeController> _bossModeController;
  engine::Ref<BossAnimation> _bossAnimation;
  engine::Ref<engine::Transform> _bossTransform;
  engine::Vec3 _direction{0, 0, 0};
  float _slimStartZ = 0.0f;  // the flat copy's local z before the first tap
  TapState _taps;
  int _presses = 0;
  bool _finished = false;
  bool _subscribed = false;
};

}  // namespace game
