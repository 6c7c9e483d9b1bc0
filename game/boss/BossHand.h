#pragma once
// The giant-hand fight's fixture: it keeps the hand the player swipes with (HandMoveController,
// below it) switched off until the fight starts, and turns the boss away and back.

#include "engine/core/Component.h"
#include "game/core/BossMode.h"

namespace game {

class BossModeController;
class BossAnimation;
class HandMoveController;

class BossHand : public engine::Component {
  PLIMSETT_COMPONENT(BossHand)

 public:
  static constexpr float TURN_BACK_SECONDS = 1.0f;

  HandMoveController* handMove() const { return _handMove.get(); }

  void Setup(BossMode bossMode);
  void OnWeaponThrow();
  void OnBossStart(BossMode mode);

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Ref<BossModeController> _bossModeController;
  engine::Ref<BossAnimation> _bossAnimation;
  engine::Ref<HandMoveController> _handMove;
  bool _subscribed = false;
};

}  // namespace game
