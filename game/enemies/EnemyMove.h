#pragma once
// Walks an office enemy at the player with its navigation agent once its pack is active and it
// has been woken (the player came close or entered its trigger volume); a RunToPlayer enemy
// walks from its activation on.

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "game/enemies/EnemyType.h"

namespace engine {
class NavMeshAgent;
}

namespace game {

class EnemyAnimations;
class EnemyHealth;

class EnemyMove : public engine::Component {
  PLIMSETT_COMPONENT(EnemyMove)

 public:
  static constexpr float TURN_RATE = 4.0f;  // fraction of the turn per second
  // An enemy held still this close to the player by the crowd's spacing (against a wall it can
  // be held for good) stops stepping round others until it is on the player.
  static constexpr float CLOSE_IN_DISTANCE = 3.0f;     // metres
  static constexpr float STALL_SECONDS = 0.5f;         // scaled time standing still before
  static constexpr float STALL_SPEED = 0.1f;           // m/s: slower than this is standing

  bool CanMove = false;

  void Activate(EnemyType runTo);
  void DisableMove();
  void EnableMove();
  void FaceTarget(const engine::Vec3& destination);
  // Held still short of the player by the crowd's spacing: the enemy stops keeping its
  // distance from the others (until it is away from the player again).
  void ResolveStall(engine::NavMeshAgent& agent);
  bool IsEnemyDie() const { return _isEnemyDie; }
  void SetIsEnemyDie(bool v) { _isEnemyDie = v; }
  bool isActive() const { return _isActive; }
  bool isFirstStep() const { return _isFirstStep; }
  void SetAnimations(EnemyAnimations* animations);

  void Awake() override;
  void Update() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  engine::Ref<engine::Transform> _targetPoint;
  engine::Ref<EnemyAnimations> _enemyAnimations;
  engine::Ref<engine::NavMeshAgent> _navAgent;
  engine::Ref<EnemyHealth> _health;
  float _distance = 0.0f;
  float _stalled = 0.0f;  // scaled seconds held still near the player
  bool _isEnemyDie = false;
  bool _isFirstStep = false;
  bool _isActive = false;
  bool _isArgo = false;
};

}  // namespace game
