#pragma once
// A deadly volume carried by an enemy (the floor polisher's brushes): the player touching it
// is knocked out at once and play stops. A knocked-out enemy's volume is harmless, and so is
// any volume once play has stopped.

#include "engine/core/Component.h"
#include "game/core/Countdown.h"

namespace game {

class EnemyAnimations;
class EnemyBody;

class HitPlayer : public engine::Component {
  PLIMSETT_COMPONENT(HitPlayer)

 public:
  static constexpr float LOSE_SECONDS = 3.0f;  // scaled, from the touch to the lost level

  engine::Ref<EnemyAnimations> _enemyAnimations;

  bool hasHit() const { return _isFirstHit; }

  void Awake() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  bool _isFirstHit = false;
  engine::Ref<EnemyBody> _body;
  Countdown _lose;  // scaled
};

}  // namespace game
