#pragma once
// The scanner fight: the boss leans over an office scanner with its face on the glass, and
// every tap slams the lid on its head. Ten slams and the boss collapses while the scanner
// prints its portrait.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tasks/TaskTypes.h"
#include "game/boss/BossTaps.h"
#include "game/core/BossMode.h"

namespace engine {
class MeshCollider;
class ParticleSystem;
}  // namespace engine

namespace game {

class BossModeController;
class BossAnimation;

class BossScanner : public engine::Component {
  PLIMSETT_COMPONENT(BossScanner)

 public:
  static constexpr float LID_OPEN = -60.0f;     // degrees about the lid's local z
  static constexpr float LID_SLAMMED = -10.0f;  // on the boss's head
  static constexpr float SLAM_SECONDS = 0.3f;
  static constexpr float REOPEN_DELAY = 0.2f;
  static constexpr float START_SECONDS = 1.5f;  // from the start to the first accepted tap

  engine::Ref<engine::GameObject> hand;       // pointing hand shown at the start
  engine::Ref<engine::GameObject> bossXerox;  // the scanner machine
  engine::Ref<engine::Transform> scannerCap;  // the lid
  engine::Ref<engine::Transform> bossPoint;
  engine::Ref<engine::Transform> playerPoint;
  engine::Ref<engine::GameObject> capsule;    // hidden when the boss collapses
  float hitCooldown = 0.3f;                   // seconds between accepted taps
  engine::Ref<engine::GameObject> stunFx;
  engine::Ref<engine::GameObject> scanAreaFx;  // its animator has the trigger "Play"
  engine::Ref<engine::ParticleSystem> sparksFx;
  engine::Ref<engine::GameObject> paper;       // the printed copy of the boss
  engine::Ref<engine::Transform> photoHip;     // where the camera looks at the print

  engine::Transform* PlayerPosition() const { return playerPoint.get(); }
  const TapState& taps() const { return _taps; }
  int slams() const { return _slams; }

  void Setup(BossMode bossMode);
  void OnWeaponThrow();
  void OnBossStart(BossMode mode);
  void PlayHit();
  void Death();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  engine::Task StartFight();
  engine::Task DeathSequence();
  void Slammed();

  engine::Ref<BossModeController> _bossModeController;
  engine::Ref<BossAnimation> _bossAnimation;
  engine::Ref<engine::MeshCollider> _meshCollider;
  TapState _taps;
  int _slams = 0;  // slams that reached the boss
  bool _subscribed = false;
};

}  // namespace game
