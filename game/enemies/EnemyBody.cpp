/*
 * Takes an enemy's body through punching, being knocked back and being knocked out. Update runs
 * the countdowns and starts a punch when the player is near; the blow lands when its countdown
 * ends, unless something cancelled it. HitEnemyNotFatal lets physics push the body, after which
 * WaitForStop and FixedUpdate hand it back to navigation step by step. HitEnemy sets `isDead`,
 * gives the body to the ragdoll and leaves GoLimp to release the hips later. `_isHitPlayer` and
 * `_isAfterHit` keep a new punch from starting during another or during a knock-back.
 */
#include "game/enemies/EnemyBody.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/log/Log.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ragdoll/PuppetMaster.h"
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
#include "game/enemies/RagdollKnockout.h"
#include "game/player/SwordMove.h"

namespace game {

using engine::Vec3;

namespace {
// Without settings the defaults of KnockoutSettings stand, so a hit still has a strength when
// there is no game manager.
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
  // The ragdoll must be known before the puppet, which is looked up on it. The parent lookups are
  // cached here because HitEnemy moves the body under the ragdoll, where a search upwards would
  // follow a different chain.
  if (auto* enemy = gameObject()->GetComponentInParent<EnemyComponent>()) _ragdoll = enemy->ragdoll();
  if (engine::GameObject* rig = _ragdoll.get()) _puppet = rig->GetComponent<engine::PuppetMaster>();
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
  // The animated body and what it carries overlap the limbs that follow it: they must not
  // push each other apart.
  if (engine::GameObject* rig = _ragdoll.get()) {
    // Inactive colliders are included, since the ragdoll is switched off and on again during play.
    const auto limbs = rig->GetComponentsInChildren<engine::Collider>(true);
    for (engine::Collider* own : gameObject()->GetComponentsInChildren<engine::Collider>(true))
      for (engine::Collider* limb : limbs) engine::Physics::IgnoreCollision(*own, *limb, true);
  }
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
    // The enemy may have died or been knocked back while the punch was under way, so both are
    // checked again when it should land.
    if ((move && move->IsEnemyDie()) || _isAfterHit) {
      _isHitPlayer = false;  // the punch missed; the enemy may try again when close
    } else if (!GameManager::CanPlay) {
      // Play stopped meanwhile (the player knocked out by something else, or the level won):
      // a second knock-out would report the level lost twice.
    } else {
      engine::Log::Info("{}: the punch lands at frame {}", gameObject()->path(), engine::Time::frameCount());
      // `_isHitPlayer` stays set after a punch that lands, so nothing here starts another one.
      if (GameEvents* events = GameEvents::Instance()) events->OnPlayerGetHit.Raise();
      if (EnemyAnimations* anim = _enemyAnimations.get()) anim->SetHitSpeed();
    }
  }

  engine::Transform* player = _player.get();
  // Checked only after the countdowns: the one that ends in GoLimp has to run while `isDead` is
  // set.
  if (!player || isDead) return;
  const float d = glm::distance(player->position(), transform()->position());
  if (d < PUNCH_DISTANCE && !_isHitPlayer && !_isAfterHit) {
    // Set before the punch begins, or the next frame within reach would start the countdown again.
    _isHitPlayer = true;
    engine::Log::Info("{}: punches at frame {}", gameObject()->path(), engine::Time::frameCount());
    engine::Transform* weapon = _playerWeapon.get();
    // The sign of the weapon's local rotation about y picks the arm: positive gives the right,
    // while zero, negative or no weapon gives the left.
    Punch(weapon && weapon->localRotation().y > 0.0f);
  }
}

void EnemyBody::Punch(bool isRight) {
  EnemyAnimations* anim = _enemyAnimations.get();
  if (!anim) return;  // a body without animations never punches
  EnemyHealth* health = _enemyHealth.get();
  // A health value of 2 or more means a sword slash; 0, 1 or no health component means a fist.
  if (!health || health->Value() < 2) {
    anim->HitPlayer(isRight);
  } else {
    anim->PlaySwordSlash();
  }
  _punchTimer.Start(PUNCH_SECONDS);
}

void EnemyBody::HitEnemy(const Vec3& hitPoint, float deltaMagnitude) {
  engine::Log::Info("{}: knocked out at frame {} (strength {:.0f})", gameObject()->path(), engine::Time::frameCount(),
                    deltaMagnitude);
  isDead = true;
  // A punch already under way must not land after the enemy is out.
  _punchTimer.Stop();
  if (engine::NavMeshAgent* agent = _navAgent.get()) {
    agent->SetEnabled(false);
    if (engine::Collider* c = _collider.get()) c->SetEnabled(false);
  }
  engine::GameObject* rig = _ragdoll.get();
  if (rig) {
    // A knock-back may have left the ragdoll switched off, so it is woken before the body is
    // attached to it and its muscles are changed.
    rig->SetActive(true);
    transform()->SetParent(rig->transform(), true);
  }
  if (EnemyMove* move = _enemyMove.get()) move->DisableMove();
  engine::Rigidbody* body = _body.get();
  if (body) body->SetIsKinematic(false);
  PinHipsOnly();
  if (body) {
    const Vec3 impulse = FatalHitImpulse(hitPoint, deltaMagnitude, KnockoutFrom(Settings()));
    body->AddRelativeForce(impulse, engine::ForceMode::Impulse);
    // The limbs leave with the body: the hips' pin alone would drag them after it only as
    // hard as the pin is strong.
    // Applied at the next physics step: a ragdoll woken just now places its limbs at rest first.
    _launch = body->rotation() * (impulse / body->mass());
    _launchPending = true;
  }
  if (GameManager* gm = GameManager::Instance()) gm->PlayVibration(VibrationPlace::BitWithEnemyBody);
  _deadRigTimer.Start(DEAD_RIG_SECONDS);
  if (GameEvents* events = GameEvents::Instance()) events->OnEnemyDie.Raise();
}

void EnemyBody::HitEnemyNotFatal(const Vec3& hitPoint) {
  engine::Log::Info("{}: knocked back at frame {}", gameObject()->path(), engine::Time::frameCount());
  // Looked up again because the pieces worn may have changed since Start.
  _enemyCone = FirstActive<EnemyCone>(gameObject());
  _enemyWeapon = FirstActive<EnemyWeapon>(gameObject());
  // Only a punch that has not landed gives its turn back; the enemy can then try again once it has
  // settled.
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
    // The body keeps its height and stays upright: it can slide over the floor and turn about y,
    // but not tip over.
    body->SetConstraints(engine::RigidbodyConstraints::FreezePositionY | engine::RigidbodyConstraints::FreezeRotationX |
                         engine::RigidbodyConstraints::FreezeRotationZ);
    body->AddRelativeForce(NotFatalHitImpulse(hitPoint, k), engine::ForceMode::Impulse);
  }
  // Mirrors x and fixes z at -1, so a hit at (0.3, 1.2, 0.5) sends the piece towards (-0.3, 1.2,
  // -1).
  const Vec3 armour(-hitPoint.x, hitPoint.y, -1.0f);
  // The remaining health picks the piece: 0 hits the cone, 1 the weapon, and any other value
  // neither.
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
    // Read before anything moves. The agent sits on this object or a parent, so placing it can
    // carry the body along; setting the body's own position afterwards brings both to the same
    // point.
    const Vec3 at = body->position();
    if (engine::NavMeshAgent* agent = _navAgent.get()) agent->transform()->SetPosition(at);
    transform()->SetPosition(at);
  }
  // Zero starts the step count in FixedUpdate; a negative value means nothing is settling.
  _settleSteps = 0;
}

void EnemyBody::FixedUpdate() {
  if (_launchPending) {
    // Cleared first, so the limbs get the launch velocity once and not at each physics step.
    _launchPending = false;
    if (engine::PuppetMaster* puppet = _puppet.get()) AddLimbVelocity(*puppet, _launch);
  }
  if (_settleSteps >= 0) {
    // A FixedUpdate runs before each physics step: the second one sees one step done.
    ++_settleSteps;
    // Counting from 0, the first call only makes it 1, the second enables the agent, and the third
    // ends the count and gives movement back, so the agent has been on for a step by then.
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
    // The ragdoll is switched off during a knock-back but still follows the body, so that it wakes
    // in the right place.
    if (rig && body) rig->transform()->SetPosition(body->position());
  }
}

void EnemyBody::FinishSettling() {
  if (EnemyMove* move = _enemyMove.get()) move->EnableMove();
  const int value = _enemyHealth ? _enemyHealth->Value() : 0;
  // No health left means the plain walk; otherwise the enemy goes on with the sword walk.
  if (EnemyAnimations* anim = _enemyAnimations.get()) anim->WalkAnim(value == 0);
  if (engine::GameObject* rig = _ragdoll.get()) rig->SetActive(true);
  // Cleared last, once movement and ragdoll are back; from here Update may start a punch again.
  _isAfterHit = false;
}

void EnemyBody::PinHipsOnly() {
  if (engine::PuppetMaster* puppet = _puppet.get()) PinFirstMuscleOnly(*puppet);
}

// Called from Update when the countdown started by HitEnemy ends; until then the hips stay pinned
// to the body.
void EnemyBody::GoLimp() {
  if (engine::PuppetMaster* puppet = _puppet.get()) ReleaseFirstMuscle(*puppet);
  // Nothing follows the body any more and it has no collider: left dynamic it would fall
  // through the floor for ever.
  if (engine::Rigidbody* body = _body.get()) body->SetIsKinematic(true);
}

PLIMSETT_REGISTER_COMPONENT(EnemyBody)

}  // namespace game
