#pragma once
// The short slow motion after every enemy death: the time scale drops at once and comes back
// to 1 a fixed span of real time later.

#include "engine/core/Component.h"
#include "game/enemies/SlowMotionTimers.h"

namespace game {

class EnemySlowMotion : public engine::Component {
  PLIMSETT_COMPONENT(EnemySlowMotion)

 public:
  float slowMotionEffect = 0.2f;    // time scale while slowed
  float slowMotionDuration = 1.5f;  // seconds of real time

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  void OnEnemyDie();
  SlowMotionTimers _timers;
  bool _subscribed = false;
};

}  // namespace game
