#pragma once
// The animated body of an office enemy: carries out fatal and non-fatal hits, switches the
// enemy into a ragdoll, waits for a knocked-back body to settle, punches the player when it
// is close enough, and reports each death to the level.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/core/Countdown.h"

namespace engine {
class Rigidbody;
class Collider;
class NavMeshAgent;
class PuppetMaster;
}  // namespace engine

namespace game {

class EnemyMove;
class EnemyAnimations;
class EnemyCone;
class EnemyHealth;
class EnemyWeapon;
class PlayerSettings;

class EnemyBody : public engine::Component {
  PLIMSETT_COMPONENT(EnemyBody)

 public:
  static constexpr float PUNCH_DISTANCE = 1.5f;       // metres between player and body
  static constexpr float PUNCH_SECONDS = 1.0f;        // scaled time from wind-up to the hit
  static constexpr float DEAD_RIG_SECONDS = 0.5f;     // scaled time until the ragdoll goes limp
  static constexpr float KNOCK_BACK_SECONDS = 0.5f;   // scaled time before settling starts

  bool isDead = false;

  bool IsEnemyDead() const { return isDead; }
  bool isAfterHit() const { return _isAfterHit; }
  bool isHitPlayer() const { return _isHitPlayer; }
  // The fatal hit: `hitPoint` is the swing direction, `deltaMagnitude` its strength.
  void HitEnemy(const engine::Vec3& hitPoint, float deltaMagnitude);
  // A hit the enemy survives: knocked back, armour off, then back on its feet.
  void HitEnemyNotFatal(const engine::Vec3& hitPoint);

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  void Punch(bool isRight);
  // Ragdoll muscles: only the hips follow the flying body at first, then nothing does.
  void PinHipsOnly();
  void GoLimp();
  void WaitForStop();
  void FinishSettling();
  const PlayerSettings* Settings() const;

  engine::Ref<engine::GameObject> _ragdoll;  // the ragdoll's root object
  engine::Ref<engine::PuppetMaster> _puppet;  // on it
  engine::Ref<engine::Rigidbody> _body;
  engine::Ref<engine::Collider> _collider;
  engine::Ref<EnemyMove> _enemyMove;
  engine::Ref<engine::NavMeshAgent> _navAgent;
  engine::Ref<EnemyAnimations> _enemyAnimations;
  engine::Ref<EnemyCone> _enemyCone;
  engine::Ref<EnemyHealth> _enemyHealth;
  engine::Ref<EnemyWeapon> _enemyWeapon;
  bool _isAfterHit = false;
  engine::Ref<engine::Transform> _player;
  engine::Ref<engine::Transform> _playerWeapon;
  bool _isHitPlayer = false;
  Countdown _punchTimer;      // scaled
  Countdown _deadRigTimer;    // scaled
  Countdown _knockBackTimer;  // scaled
  int _settleSteps = -1;
  engine::Vec3 _launch{0, 0, 0};  // m/s the limbs leave with after a knock-out
  bool _launchPending = false;      // physics steps counted while settling; -1 when not settling
};

}  // namespace game
