/*
 * Hands the boss over from its animated body to a ragdoll when it dies. Both KillBoss forms go
 * through BecomeRagdoll; one throws the body with the fatal blow, the other lets it collapse in
 * place. Update ends the hand-over when the timer runs out, and FixedUpdate passes the throw on to
 * the limbs.
 */
#include "game/boss/BossBody.h"

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ragdoll/PuppetMaster.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerSettings.h"
#include "game/enemies/KnockoutForces.h"
#include "game/enemies/RagdollKnockout.h"

namespace game {

using engine::Vec3;

namespace {
// Without settings the other limits keep their defaults and the impulse is 3.5.
KnockoutSettings BossKnockout() {
  KnockoutSettings k;
  GameManager* gm = GameManager::Instance();
  const PlayerSettings* s = gm ? gm->PlayerSettings() : nullptr;
  if (s) {
    k.enemyMinMagnitude = s->EnemyMinMagnitude();
    k.enemyMaxMagnitude = s->EnemyMaxMagnitude();
    k.enemyHitYMaxValue = s->EnemyHitYMaxValue();
  }
  // The boss is thrown with its own multiplier.
  k.enemyHitImpulse = s ? s->BossHitImpulse() : 3.5f;
  return k;
}
}  // namespace

// The puppet is searched for from the parent down, inactive objects included, since BecomeRagdoll
// is what switches the rig on. If none is found, the rig steps are skipped.
void BossBody::Awake() {
  _body = GetComponent<engine::Rigidbody>();
  if (engine::Transform* parent = transform()->parent())
    if (auto* puppet = parent->gameObject()->GetComponentInChildren<engine::PuppetMaster>(true)) {
      _puppet = puppet;
      _ragdoll = puppet->gameObject();
    }
}

engine::PuppetMaster* BossBody::BecomeRagdoll() {
  _killed = true;
  if (engine::GameObject* rig = _ragdoll.get()) {
    rig->SetActive(true);
    transform()->SetParent(rig->transform(), true);
  }
  // Forces do not move a kinematic body, so this must come before KillBoss adds its impulse.
  if (engine::Rigidbody* body = _body.get()) body->SetIsKinematic(false);
  _deadRigTimer.Start(DEAD_RIG_SECONDS);
  return _puppet.get();
}

void BossBody::KillBoss(const Vec3& hitPoint, float deltaMagnitude, bool withoutImpulse) {
  engine::PuppetMaster* puppet = BecomeRagdoll();
  if (puppet) PinFirstMuscleOnly(*puppet);
  _lastImpulse = Vec3(0.0f);
  if (withoutImpulse) return;
  if (engine::Rigidbody* body = _body.get()) {
    _lastImpulse = FatalHitImpulse(hitPoint, deltaMagnitude, BossKnockout());
    body->AddRelativeForce(_lastImpulse, engine::ForceMode::Impulse);
    // Impulse over mass is a speed: 7 on a mass of 2 gives 3.5. The rotation turns it from the
    // body's axes to the world's.
    _launch = body->rotation() * (_lastImpulse / body->mass());
    _launchPending = true;
  }
}

void BossBody::KillBoss() {
  engine::PuppetMaster* puppet = BecomeRagdoll();
  _lastImpulse = Vec3(0.0f);
  if (!puppet) return;
  puppet->SetAngularLimits(true);
  puppet->SetInternalCollisions(true);
  const int n = static_cast<int>(puppet->muscles().size());
  // The tweens hold a checked reference, so they do nothing if the puppet is destroyed before they
  // end.
  engine::Ref<engine::PuppetMaster> ref = puppet;
  for (int i = 0; i < n; ++i) {
    // The first muscle keeps full weight while the others fade to 0, so the limbs sag around a
    // held root.
    if (i == 0) {
      puppet->SetMusclePinWeight(0, 1.0f);
      puppet->SetMuscleWeight(0, 1.0f);
      continue;
    }
    engine::TweenFloat(
        puppet, [ref, i] { return ref ? ref->muscles()[static_cast<size_t>(i)].pinWeight : 0.0f; },
        [ref, i](float w) {
          if (ref) ref->SetMusclePinWeight(i, w);
        },
        0.0f, COLLAPSE_SECONDS);
    engine::TweenFloat(
        puppet, [ref, i] { return ref ? ref->muscles()[static_cast<size_t>(i)].muscleWeight : 0.0f; },
        [ref, i](float w) {
          if (ref) ref->SetMuscleWeight(i, w);
        },
        0.0f, COLLAPSE_SECONDS);
  }
}

void BossBody::Update() {
  if (!_deadRigTimer.Tick(engine::Time::deltaTime())) return;
  if (engine::PuppetMaster* puppet = _puppet.get()) ReleaseFirstMuscle(*puppet);
  // Nothing follows the animated body any more: it stays where it is.
  if (engine::Rigidbody* body = _body.get()) body->SetIsKinematic(true);
}

void BossBody::FixedUpdate() {
  if (!_launchPending) return;
  // Cleared first, so each throw reaches the limbs once.
  _launchPending = false;
  if (engine::PuppetMaster* puppet = _puppet.get()) AddLimbVelocity(*puppet, _launch);
}

PLIMSETT_REGISTER_COMPONENT(BossBody)

}  // namespace game
