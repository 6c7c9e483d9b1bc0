#pragma once
// The small enemy a cannon fires at the player: it leaves the barrel, stops the player, and
// leaps in an arc at where the player stands. A leap that reaches its end while play is on
// knocks the player out; a strong enough swing knocks the dwarf out of the air first.

#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"
#include "game/core/Countdown.h"

namespace engine {
class Rigidbody;
}

namespace game {

class EnemyComponent;
class EnemyMove;
class PlayerComponent;

class EnemyDwarf : public engine::Component {
  PLIMSETT_COMPONENT(EnemyDwarf)

 public:
  static constexpr float LEAVE_SECONDS = 0.2f;  // scaled, from Fly to leaving the cannon
  static constexpr float LEAP_DELAY = 0.4f;     // scaled, from leaving the cannon to the leap

  float baseDistance = 10.0f;  // metres that take flyTime
  float flyTime = 1.0f;        // seconds over baseDistance
  float flyMagnitude = 2.0f;   // metres of jump height

  void Fly(PlayerComponent* player);
  // Struck: the leap stops where it is.
  void OnHit();
  bool isLeaping() const { return _sequence.IsActive(); }
  bool hasLeft() const { return _left; }
  bool hasLanded() const { return _landed; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  void MoveToPlayer(PlayerComponent* player);
  void Land();

  engine::Sequence _sequence;
  engine::Ref<EnemyMove> _enemyMove;
  engine::Ref<EnemyComponent> _enemyComponent;
  engine::Ref<engine::Rigidbody> _body;
  engine::Ref<PlayerComponent> _target;
  Countdown _leave;  // scaled
  bool _left = false;
  bool _landed = false;
};

}  // namespace game
