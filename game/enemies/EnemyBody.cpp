#include "game/enemies/EnemyBody.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerComponent.h"
#include "game/core/PlayerSettings.h"
#include "game/enemies/EnemyAnimations.h"
#include "game/enemies/EnemyComponent.h"
#include "game/enemies/EnemyCone.h"
#include "game/enemies/EnemyHealth.h"
#include "game/enemies/EnemyMove.h"
#include "game/enemies/EnemyWeapon.h"
#include "game/enemies/KnockoutForces.h"
#include "game/player/SwordMove.h"

namespace game {

using engine::Vec3;

namespace {
KnockoutSettings KnockoutFrom(const PlayerSettings* s) {
  KnockoutSettings k;
  if (!s) return k;
  k.enemyMinMagnitude = s->EnemyMinMagnitude();
  k.enemyMaxMagnitude = s->EnemyMaxMagnitude();
  k.enemyHitImpulse = s->EnemyHitImpulse();
  k.enemyHitYMaxValue = s->EnemyHitYMaxValue();
  k.enemyDoubleHitMagnitude = s->EnemyDoubleHitMagnitude();
  k.coneHitMagnitude = s->ConeHitMagnitude();
  return k;
}

// First active component of type T among the children (the worn helmet or hand weapon).
template <class T>
T* FirstActive(engine::GameObject* root) {
  return root->GetComponentInChildren<T>(false);
}
}  // namespace

void EnemyBody::Awake() {
  if (auto* player = engine::FindObjectOfType<PlayerComponent>()) _player = player->transform();
  if (auto* sword = engine::FindObjectOfType<SwordMove>()) _playerWeapon = sword->transform();
  if (auto* enemy = gameObject()->GetComponentInParent<EnemyComponent>()) _ragdoll = enemy->ragdoll();
  _navAgent = gameObject()->GetComponentInParent<engine::NavMeshAgent>();
  _enemyAnimations = GetComponent<EnemyAnimations>();
  _body = GetComponent<engine::Rigidbody>();
  _collider = GetComponent<engine::Collider>();
  _enemyMove = gameObject()->GetComponentInParent<EnemyMove>();
  _enemyHealth = gameObject()->GetComponentInParent<EnemyHealth>();
}

void EnemyBody::Start() {
  _enemyCone = FirstActive<EnemyCone>(gameObject());
  _enemyWeapon = FirstActive<EnemyWeapon>(gameObject());
}

const PlayerSettings* EnemyBody::Settings() const {
  GameManager* gm = GameManager::Instance();
  return gm ? gm->PlayerSettings() : nullptr;
}

void EnemyBody::Update() {
  const float dt = engine::Time::deltaTime();
  if (_deadRigTimer.Tick(dt)) {
    GoLimp();
  }
  if (_knockBackTimer.Tick(dt)) WaitForStop();
  if (_punchTimer.Tick(dt)) {
    EnemyMove* move = _enemyMove.get();
    if ((move && move->IsEnemyDie()) || _isAfterHit) {
      _isHitPlayer = false;  // the punch missed; the enemy may try again when close
    } else {
      if (GameEvents* events = GameEvents::Instance()) events->OnPlayerGetHit.Raise();
      if (EnemyAnimations* anim = _enemyAnimations.get()) anim->SetHitSpeed();
    }
  }

  engine::Transform* player = _player.get();
  if (!player || isDead) return;
  const float d = glm::distance(player->position(), transform()->position());
  if (d < PUNCH_DISTANCE && !_isHitPlayer && !_isAfterHit) {
    _isHitPlayer = true;
    engine::Transform* weapon = _playerWeapon.get();
    Punch(weapon && weapon->localRotation().y > 0.0f);
  }
}

void EnemyBody::Punch(bool isRight) {
  EnemyAnimations* anim = _enemyAnimations.get();
  if (!anim) return;  // a body without animations never punches
  EnemyHealth* health = _enemyHealth.get();
  if (!health || health->Value() < 2) {
    anim->HitPlayer(isRight);
  } else {
    anim->PlaySwordSlash();
  }
  _punchTimer.Start(PUNCH_SECONDS);
}

void EnemyBody::HitEnemy(const Vec3& hitPoint, float deltaMagnitude) {
  isDead = true;
  _punchTimer.Stop();
  if (engine::NavMeshAgent* agent = _navAgent.get()) {
    agent->SetEnabled(false);
    if (engine::Collider* c = _collider.get()) c->SetEnabled(false);
  }
  engine::GameObject* rig = _ragdoll.get();
  if (rig) {
    rig->SetActive(true);
    transform()->SetParent(rig->transform(), true);
  }
  if (EnemyMove* move = _enemyMove.get()) move->DisableMove();
  engine::Rigidbody* body = _body.get();
  if (body) body->SetIsKinematic(false);
  PinHipsOnly();
  if (body) body->AddRelativeForce(FatalHitImpulse(hitPoint, deltaMagnitude, KnockoutFrom(Settings())), engine::ForceMode::Impulse);
  if (GameManager* gm = GameManager::Instance()) gm->PlayVibration(VibrationPlace::BitWithEnemyBody);
  _deadRigTimer.Start(DEAD_RIG_SECONDS);
  if (GameEvents* events = GameEvents::Instance()) events->OnEnemyDie.Raise();
}

void EnemyBody::HitEnemyNotFatal(const Vec3& hitPoint) {
  _enemyCone = FirstActive<EnemyCone>(gameObject());
  _enemyWeapon = FirstActive<EnemyWeapon>(gameObject());
  if (_punchTimer.running()) {
    _punchTimer.Stop();
    _isHitPlayer = false;
  }
  _isAfterHit = true;
  if (engine::GameObject* rig = _ragdoll.get()) rig->SetActive(false);
  if (engine::NavMeshAgent* agent = _navAgent.get()) agent->SetEnabled(false);
  const int value = _enemyHealth ? _enemyHealth->Value() : 0;
  if (EnemyAnimations* anim = _enemyAnimations.get()) anim->NotFatalHit(value == 0);
  if (EnemyMove* move = _enemyMove.get()) move->DisableMove();
  const KnockoutSettings k = KnockoutFrom(Settings());
  if (engine::Rigidbody* body = _body.get()) {
    body->SetIsKinematic(false);
    body->SetConstraints(engine::RigidbodyConstraints::FreezePositionY | engine::RigidbodyConstraints::FreezeRotationX |
                         engine::RigidbodyConstraints::FreezeRotationZ);
    body->AddRelativeForce(NotFatalHitImpulse(hitPoint, k), engine::ForceMode::Impulse);
  }
  const Vec3 armour(-hitPoint.x, hitPoint.y, -1.0f);
  if (value == 0) {
    if (EnemyCone* cone = _enemyCone.get()) cone->OnHit(armour);
  } else if (value == 1) {
    if (EnemyWeapon* weapon = _enemyWeapon.get()) weapon->OnHit(armour);
  }
  if (GameManager* gm = GameManager::Instance()) gm->PlayVibration(VibrationPlace::BitWithEnemyArmor);
  _knockBackTimer.Start(KNOCK_BACK_SECONDS);
}

void EnemyBody::WaitForStop() {
  engine::Rigidbody* body = _body.get();
  if (body) {
    body->SetConstraints(engine::RigidbodyConstraints::None);
    body->SetIsKinematic(true);
    const Vec3 at = body->position();
    if (engine::NavMeshAgent* agent = _navAgent.get()) agent->transform()->SetPosition(at);
    transform()->SetPosition(at);
  }
  _settleSteps = 0;
}

void EnemyBody::FixedUpdate() {
  if (_settleSteps >= 0) {
    // A FixedUpdate runs before each physics step: the second one sees one step done.
    ++_settleSteps;
    if (_settleSteps == 2) {
      if (engine::NavMeshAgent* agent = _navAgent.get()) agent->SetEnabled(true);
    } else if (_settleSteps == 3) {
      _settleSteps = -1;
      FinishSettling();
    }
  }
  if (!isDead && _isAfterHit) {
    engine::GameObject* rig = _ragdoll.get();
    engine::Rigidbody* body = _body.get();
    if (rig && body) rig->transform()->SetPosition(body->position());
  }
}

void EnemyBody::FinishSettling() {
  if (EnemyMove* move = _enemyMove.get()) move->EnableMove();
  const int value = _enemyHealth ? _enemyHealth->Value() : 0;
  if (EnemyAnimations* anim = _enemyAnimations.get()) anim->WalkAnim(value == 0);
  if (engine::GameObject* rig = _ragdoll.get()) rig->SetActive(true);
  _isAfterHit = false;
}

void EnemyBody::PinHipsOnly() {}

void EnemyBody::GoLimp() {}

PLIMSETT_REGISTER_COMPONENT(EnemyBody)

}  // namespace game
