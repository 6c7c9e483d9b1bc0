/*
 * Runs the player's knock-out as a timed sequence shared by two components. FakeBody waits hidden
 * for OnPlayerGetHit, then shows itself and hands over to DeadBody, which leaves the hierarchy and
 * is thrown. DeadBody's countdown then drives the stages and calls back into FakeBody to loosen
 * the rig and finally freeze it.
 */
#include "game/player/PlayerBodies.h"

#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/RefField.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ragdoll/PuppetMaster.h"
#include "engine/time/Time.h"
#include "game/core/GameEvents.h"

namespace game {

// Subscribing here and not on enable matters: Start switches the object off, and the event must
// still reach it.
void FakeBody::Awake() {
  _deadBody = GetComponentInChildren<DeadBody>(true);
  if (GameEvents* events = GameEvents::Instance()) {
    events->OnPlayerGetHit.Subscribe(this, &FakeBody::FlyDeadBody);
    _subscribed = true;
  }
}

void FakeBody::OnDestroy() {
  if (_subscribed)
    if (GameEvents* events = GameEvents::Instance()) events->OnPlayerGetHit.Unsubscribe(this, &FakeBody::FlyDeadBody);
}

void FakeBody::Start() {
  // The thrown body and the limbs that follow it overlap: they must not push each other.
  if (engine::PuppetMaster* rig = _ragdoll.get(); rig && _deadBody) {
    const auto own = _deadBody->gameObject()->GetComponents<engine::Collider>();
    for (const engine::Muscle& m : rig->muscles())
      if (engine::Rigidbody* limb = m.rigidbody.get())
        for (engine::Collider* c : limb->gameObject()->GetComponents<engine::Collider>())
          for (engine::Collider* o : own) engine::Physics::IgnoreCollision(*o, *c, true);
  }
  gameObject()->SetActive(false);
}

void FakeBody::FlyDeadBody() {
  // The object has to be active before the throw, since DeadBody still hangs below it and its
  // Update advances the stages.
  gameObject()->SetActive(true);
  if (DeadBody* body = _deadBody.get()) body->FlyDeadBody();
}

void FakeBody::SetPinWeightZero() {
  if (engine::PuppetMaster* rig = _ragdoll.get()) {
    // With pin and muscle weights at zero the rig stops following the animation, and the limbs are
    // left to physics.
    rig->SetPinWeight(0.0f);
    rig->SetMuscleWeight(0.0f);
  }
}

void FakeBody::StopMove() {
  std::vector<engine::Rigidbody*> bodies = gameObject()->GetComponentsInChildren<engine::Rigidbody>(true);
  // The main body was detached from the rig when it was thrown; it stops too.
  if (DeadBody* dead = _deadBody.get())
    for (engine::Rigidbody* b : dead->gameObject()->GetComponentsInChildren<engine::Rigidbody>(true)) bodies.push_back(b);
  for (engine::Rigidbody* body : bodies) {
    body->SetCollisionDetectionMode(engine::CollisionDetectionMode::ContinuousSpeculative);
    body->SetIsKinematic(true);
  }
}

void FakeBody::VisitFields(engine::FieldVisitor& v) {
  v("_ragdoll", _ragdoll);
  v("_animationController", _animationController);
}

void DeadBody::Awake() { _body = GetComponent<engine::Rigidbody>(); }

void DeadBody::FlyDeadBody() {
  if (engine::GameObject* skin = _skinMesh.get()) skin->SetActive(true);
  // Stage and countdown both start over, so another call replays the sequence from the throw.
  _stage = 0;
  _fall.Start(FALL_TRIGGER_SECONDS);
  // Keeps the world pose while detaching, so the body does not jump.
  transform()->SetParent(nullptr, true);
  if (engine::Rigidbody* body = _body.get()) {
    // The body must stop being kinematic before the impulse, because kinematic bodies ignore
    // forces.
    body->SetIsKinematic(false);
    body->SetUseGravity(true);
    // Equal parts up and back in the body's own axes: a 45 degree throw of about 141 in total.
    body->AddRelativeForce(engine::Vec3(0.0f, 100.0f, -100.0f), engine::ForceMode::Impulse);
  }
}

// Each stage starts the countdown for the next: the "Fall" trigger comes 0.5 s after the throw,
// the limp rig at 1 s and the freeze at 2 s. Stage 3 starts none, so the sequence ends there.
void DeadBody::Update() {
  if (!_fall.Tick(engine::Time::deltaTime())) return;
  FakeBody* fake = _fakeBody.get();
  switch (_stage) {
    case 0:
      if (fake)
        if (engine::Animator* anim = fake->_animationController.get()) anim->SetTrigger("Fall");
      _stage = 1;
      _fall.Start(LIMP_SECONDS);
      break;
    case 1:
      if (fake) fake->SetPinWeightZero();
      _stage = 2;
      _fall.Start(REST_SECONDS);
      break;
    case 2:
      if (fake) fake->StopMove();
      _stage = 3;
      break;
    default: break;
  }
}

void DeadBody::VisitFields(engine::FieldVisitor& v) {
  v("_fakeBody", _fakeBody);
  v("_skinMesh", _skinMesh);
}

PLIMSETT_REGISTER_COMPONENT(FakeBody)
PLIMSETT_REGISTER_COMPONENT(DeadBody)

}  // namespace game
