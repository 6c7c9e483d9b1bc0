#pragma once
// On the boss room's rig: shows only the set-up of this level's fight (hand, scanner or
// press) when it starts, and after the win stops play and, for the hand and the weapon,
// keeps the character turned towards the beaten boss.

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "game/core/BossMode.h"

namespace game {

class BossModeController;
class BossScanner;
class BossPress;
class BossHand;

class PlayerBossFeature : public engine::Component {
  PLIMSETT_COMPONENT(PlayerBossFeature)

 public:
  static constexpr float TURN_RATE = 4.0f;  // fraction of the turn per second

  bool isBossWin = false;

  void SwitchFeature(BossMode mode);
  void OnWin();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Ref<BossModeController> _bossModeController;
  engine::Ref<BossScanner> _scanner;
  engine::Ref<BossPress> _press;
  engine::Ref<BossHand> _bossHand;
  engine::Ref<engine::Transform> _player;
  engine::Ref<engine::Transform> _bossHit;  // the point the character faces after the win
  bool _subscribed = false;
};

// Marks the player's side of a boss level; it has no behaviour.
class PlayerBossComponent : public engine::Component {
  PLIMSETT_COMPONENT(PlayerBossComponent)
};

}  // namespace game
