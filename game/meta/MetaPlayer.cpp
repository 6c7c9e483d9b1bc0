/*
 * Each frame Update reads the stick, turns the avatar towards it and moves it through Step, which
 * tests the new spot for obstacles. The bag runs beside this in tasks and affects the animation,
 * not the walking. _isRun and _isCollect together choose among the four triggers, which are fired
 * when walking starts or stops and when the bag opens or closes.
 */
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Fields.h"
#include "game/meta/MetaPlayer.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/time/Time.h"
#include "engine/ui/Joystick.h"
#include "game/meta/MetaBuyPlaceFX.h"
#include "game/meta/MetaMoneyPoint.h"

namespace game {

namespace {
// Animator triggers.
constexpr const char* RUN = "Run";
constexpr const char* IDLE = "Idle";
constexpr const char* IDLE_BAG = "Open_Bag_Idle";
constexpr const char* IDLE_RUN_BAG = "Run_Idle_Bag_Boss";
// Equals a deflection of 0.00001, as the square root is not taken.
constexpr float STILL = 1e-10f;  // squared stick deflection below which the avatar stands
constexpr int JOYSTICK_SEARCH_FRAMES = 30;
}  // namespace

void MetaPlayer::VisitFields(engine::FieldVisitor& v) { v("speed", _speed); }

void MetaPlayer::Awake() {
  _buyPlaceFX = GetComponentInChildren<MetaBuyPlaceFX>(true);
  _joystick = engine::FindObjectOfType<engine::ui::Joystick>(true);
  _animationController = GetComponentInChildren<engine::Animator>(true);
}

void MetaPlayer::Trigger(const char* name) {
  if (_animationController) _animationController->SetTrigger(name);
}

void MetaPlayer::Update() {
  // Until a joystick is found the scene is searched only on every 30th frame, as a search each
  // frame would be wasteful.
  if (!_joystick && ++_joystickSearchFrame % JOYSTICK_SEARCH_FRAMES == 0)
    _joystick = engine::FindObjectOfType<engine::ui::Joystick>(true);
  const engine::Vec2 stick = _joystick ? _joystick->Direction() : engine::Vec2(0, 0);
  const engine::Vec3 d(stick.x, 0.0f, stick.y);
  const float dt = engine::Time::deltaTime();
  if (glm::dot(d, d) >= STILL) {
    if (!_isRun) {
      Trigger(_isCollect ? IDLE_RUN_BAG : RUN);
      _isRun = true;
    }
    engine::Transform* t = transform();
    const engine::Quat look = engine::LookRotation(glm::normalize(d));
    // Turns by a share of the remaining angle: speed 5 and a 0.02 s frame give 0.1. The cap at 1
    // keeps a long frame from turning past the stick.
    t->SetRotation(glm::slerp(t->rotation(), look, std::min(1.0f, _speed * dt)));
    engine::Vec3 forward = t->forward();
    forward.y = 0.0f;
    // The step goes where the avatar faces, not where the stick points, so a turn is walked as a
    // curve. Half deflection at speed 5 over 0.02 s moves it 0.05 m.
    Step(forward * (glm::length(d) * _speed * dt));
  } else if (_isRun) {
    Trigger(_isCollect ? IDLE_BAG : IDLE);
    _isRun = false;
  }
}

bool MetaPlayer::Blocked(const engine::Vec3& feet) const {
  if (!engine::PhysicsWorld::Instance()) return false;
  // The sphere spans heights from 0.6 to 1.2 m above the feet, so lower things do not block.
  // Triggers are ignored, or the floor zones could stop the avatar.
  return engine::Physics::CheckSphere(feet + engine::Vec3(0, BODY_HEIGHT, 0), BODY_RADIUS,
                                      1u << engine::Layers::DEFAULT, engine::QueryTriggerInteraction::Ignore);
}

void MetaPlayer::Step(const engine::Vec3& delta) {
  engine::Transform* t = transform();
  const engine::Vec3 from = t->position();
  // Standing inside something already (it grew around the avatar): let it walk out.
  if (Blocked(from)) {
    t->SetPosition(from + delta);
    return;
  }
  // Tries the whole step, then its x part, then its z part, and takes the first that is free. A
  // step of (0.03, 0, 0.04) into a wall across z becomes (0.03, 0, 0); in a corner the avatar
  // stays put.
  for (const engine::Vec3& tryDelta : {delta, engine::Vec3(delta.x, 0, 0), engine::Vec3(0, 0, delta.z)}) {
    if (glm::dot(tryDelta, tryDelta) < 1e-12f) continue;
    if (!Blocked(from + tryDelta)) {
      t->SetPosition(from + tryDelta);
      return;
    }
  }
}

void MetaPlayer::OnTriggerEnter(engine::Collider& other) {
  if (auto* point = other.gameObject()->GetComponentInParent<MetaMoneyPoint>(true)) CollectMoney(point);
}

void MetaPlayer::OpenBag() {
  _isCollect = true;
  Trigger(_isRun ? IDLE_RUN_BAG : IDLE_BAG);
}

void MetaPlayer::CloseBag() {
  Trigger(_isRun ? RUN : IDLE);
  _isCollect = false;
}

void MetaPlayer::CollectMoney(MetaMoneyPoint* point) {
  if (_isCollect || !point) return;  // one bag action at a time
  engine::RunTask(Collect(engine::Ref<MetaMoneyPoint>(point)), engine::DestroyToken(*this));
}

// The bag stays open until the point's own Collect ends. A point entered meanwhile is dropped by
// CollectMoney, not queued.
engine::Task MetaPlayer::Collect(engine::Ref<MetaMoneyPoint> point) {
  OpenBag();
  if (MetaMoneyPoint* p = point.get()) co_await p->Collect();
  CloseBag();
}

engine::Task MetaPlayer::BagAction(engine::Transform* target, float flowSeconds) {
  // The target may be destroyed during the lead-in, so it is held as a Ref and looked up again
  // after the delay.
  engine::Ref<engine::Transform> targetRef(target);
  OpenBag();
  co_await engine::Delay(BUY_LEAD_IN);
  if (_buyPlaceFX) _buyPlaceFX->SetTarget(targetRef.get());
  co_await engine::Delay(flowSeconds);
  CloseBag();
}

engine::Task MetaPlayer::BuyPlace(engine::Transform* place) { return BagAction(place, BUY_FLOW); }

void MetaPlayer::PlayRewardAnimation() {
  // Lasts about 0.7 seconds, lead-in included, with the avatar itself as the target, and does not
  // make the caller wait.
  engine::RunTask(BagAction(transform(), REWARD_FLOW), engine::DestroyToken(*this));
}

PLIMSETT_REGISTER_COMPONENT(MetaPlayer)

}  // namespace game
