#pragma once
// The boss level's controller, at the root of the boss room. It takes the fight's kind from
// the saved "BossMode", prepares the room for it, starts the fight when the player arrives,
// counts the boss's damage and ends the fight: the win is reported to analytics, the saved
// kind moves on to the next one and OnBossWin is raised.

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/tasks/TaskTypes.h"
#include "game/core/BossMode.h"

namespace game {

class BossComponent;
class BossHand;
class BossPress;
class BossScanner;
class BossTutorial;

class BossModeController : public engine::Component {
  PLIMSETT_COMPONENT(BossModeController)

 public:
  float pressDelayBeforeWin = 1.0f;    // seconds of game time from the killing tap to the win
  float scannerDelayBeforeWin = 3.0f;  // the same for the scanner's killing slam
  float bossDamageValue = 0.1f;        // damage of one hit; the boss is beaten at 1
  BossMode bossMode = BossMode::Scanner;
  engine::Ref<engine::Transform> bossMoveToStartPoint;  // where the player walks first in the room
  engine::Ref<engine::Transform> playerPoint;           // where the player stands for Hand and Weapon
  float bossDamage = 0.0f;                              // accumulated

  // The kind that follows `mode` in the cycle Scanner, Press, Hand, Weapon, Scanner, ...
  static BossMode NextMode(BossMode mode);
  // A saved value that names no kind (a damaged store) is read as Scanner.
  static BossMode ModeFromSaved(int saved);

  BossComponent* Boss() const { return _boss.get(); }
  BossScanner* Scanner() const { return _bossScanner.get(); }
  BossPress* Press() const { return _bossPress.get(); }
  BossHand* Hand() const { return _bossHand.get(); }
  float BossDamageValue() const { return bossDamageValue; }
  float BossHealth() const { return bossDamage; }
  BossMode Mode() const { return bossMode; }
  engine::Transform* BossMoveToStartPoint() const { return bossMoveToStartPoint.get(); }
  bool isBossWin() const { return _isBoosWin; }

  // Where the player stands during the fight, and the point it faces.
  engine::Transform* GetPlayerPoint() const;
  engine::Vec3 LookPoint() const;
  // The weapon fight: the boss turns round to face the arriving player.
  void RotateBoss();
  // The boss was struck by the weapon the player threw at it.
  void OnWeaponThrow();
  // One hit by any path; true when this hit (or an earlier one) beat the boss.
  bool BossHit();
  void SetupEnvironment();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  void OnBossMode();
  void OnBossReady();
  void StartWin();
  engine::Task Win();
  float WinDelay() const;

  engine::Ref<BossComponent> _boss;
  engine::Ref<BossPress> _bossPress;
  engine::Ref<BossScanner> _bossScanner;
  engine::Ref<BossHand> _bossHand;
  engine::Ref<BossTutorial> _bossTutorial;
  bool _isBoosWin = false;
  bool _subscribed = false;
};

}  // namespace game
