#pragma once
// Walks the player's character through the level by itself: takes the enemy groups one at a
// time, walks up to each enemy of the group, stops within striking distance and faces it
// while the user swings; after each knock-out it waits 2 s and goes on. When no group is left
// the level is won. Walking uses the character's navigation agent.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "game/core/Countdown.h"
#include "game/core/IDwarfStop.h"

namespace engine {
class NavMeshAgent;
class Rigidbody;
}  // namespace engine

namespace game {

class BossModeController;
class PlayerComponent;
class SwordMove;
class CameraHandler;
class EnemyComponent;
class PlayerGlassFlor;
struct EnemyPack;

class PlayerMovement : public engine::Component, public IDwarfStop {
  PLIMSETT_COMPONENT(PlayerMovement)

 public:
  static constexpr float NEXT_TARGET_SECONDS = 2.0f;  // scaled time after a knock-out
  static constexpr float TURN_RATE = 4.0f;            // fraction of the turn per second
  static constexpr float DWARF_TURN_RATE = 10.0f;

  engine::Ref<EnemyComponent> EnemyDwarf;

  void StopMoveBeforeThrow();
  void MoveAfterThrow();
  void StopForDwarf(EnemyComponent* dwarf) override;
  // Where the camera looks once the player is knocked out: the hips of the dwarf that leapt,
  // else of the enemy being fought.
  engine::Vec3 GetKillerPosition() const;
  void Activate() { _isActive = true; }
  // Falls through a broken floor: physics takes the character until it touches a "Flor".
  void StartFall();
  // The thrown weapon reached the boss: the character walks on to its place 0.5 s later.
  void MoveToBoss();

  bool isActive() const { return _isActive; }
  bool canMoveNextEnemy() const { return _canMoveNextEnemy; }
  bool isFlyDown() const { return _isFlyDown; }
  bool isHeldByThrower() const { return _isThrow; }
  int moveIndex() const { return _moveIndex; }
  bool isMoveToBossRoom() const { return _isMoveToBossRoom; }
  bool isMoveToBoss() const { return _isMoveToBoss; }
  bool isAtBoss() const { return !_isActive && _bossPosition; }
  EnemyComponent* currentTarget() const;
  const std::vector<engine::Ref<EnemyComponent>>& targets() const { return _targetPoint; }

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void OnGameStart();
  void OnEnemyDie();
  void Death();
  bool TakeNextPack();  // false when no group is left
  void NextGroupStep();
  void AdvanceTarget();
  static bool IsDown(const EnemyComponent* enemy);
  int FirstStandingTarget() const;  // index in _targetPoint, -1 when the whole group is down
  void Land();
  void BreakGlassFloor(PlayerGlassFlor& floor);
  void FaceHorizontally(const engine::Vec3& point, float rate);
  void FaceDwarf(const engine::Vec3& point);
  engine::Vec3 HipsOf(const EnemyComponent* enemy) const;
  float StopDistance() const;
  // The boss room (PlayerMovementBoss.cpp).
  void FindBossRoom();
  void BossRoomStep();
  void UpdateBossTimers(float dt);
  bool UpdateBossWalk();  // true while walking into the boss room or up to the boss
  void GoToBossStep();
  void ThrowStep();
  void FaceBoss(const engine::Vec3& point);

  engine::Ref<PlayerComponent> _playerComponent;
  engine::Ref<SwordMove> _swordMove;
  engine::Ref<CameraHandler> _cameraHandler;
  std::vector<engine::Ref<EnemyComponent>> _targetPoint;
  engine::Ref<engine::NavMeshAgent> _navAgent;
  bool _canMoveNextEnemy = true;
  int _moveIndex = 0;
  float _distance = 0.0f;
  bool _isThrow = false;
  bool _isActive = false;
  engine::Ref<engine::Rigidbody> _body;
  bool _isFlyDown = false;
  bool _subscribed = false;
  bool _won = false;
  std::vector<float> _advanceTimers;  // scaled seconds left, one per counted knock-out
  Countdown _nextGroup;               // scaled
  Countdown _fallDelay;               // scaled: the floor cracks before it gives way
  int _fallSteps = -1;                // FixedUpdates since the body went physical; -1 = none pending
  // The boss room, on boss levels.
  engine::Ref<BossModeController> _bossModeController;
  engine::Ref<engine::Transform> _bossMoveToPoint;  // the room's entry point
  engine::Ref<engine::Transform> _bossPosition;     // the fighting position, once chosen
  bool _isMoveToBossRoom = false;
  bool _isMoveToBoss = false;
  bool _waitingBossPath = false;  // the walk into the room waits for its path
  Countdown _moveToBoss;          // scaled: from the weapon's landing to walking on
};

}  // namespace game
