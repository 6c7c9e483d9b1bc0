/*
 * Flies a thrown object at the player on a tween and settles what happens when that flight ends or
 * is cut short. MoveTo starts the flight and remembers the thrower; Cracked stops it and picks one
 * outcome: a flight back, a swap for broken pieces, or release to physics. Contacts reach Meet
 * through both the trigger and the collision callback, but count only after FlyBack has begun and
 * before Loosen has run. Both flights share the one _sequence handle, so the old motion is killed
 * before a new one takes over the transform.
 */
#include "game/enemies/ThrowBall.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/RefField.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tween.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/enemies/EnemyBody.h"
#include "game/enemies/EnemyComponent.h"
#include "game/enemies/EnemyCone.h"
#include "game/enemies/EnemyPart.h"

namespace game {

using engine::Vec3;

// Looked up on first use, so it also works when a call arrives before Start. The result can be
// null, and callers test for it.
engine::Rigidbody* ThrowBall::Body() {
  if (!_rb) _rb = GetComponent<engine::Rigidbody>();
  return _rb.get();
}

void ThrowBall::Start() { Body(); }

// The completion callbacks capture `this`, so the tween must not outlive the component.
void ThrowBall::OnDestroy() { _sequence.Kill(); }

void ThrowBall::MoveTo(engine::Transform* player, engine::Transform* start) {
  // Stored before the player check; a non-null thrower is what later makes Cracked choose the
  // flight back.
  _backTransform = start;
  if (!player) return;
  const Vec3 target = player->position() + Vec3(engine::Random::Range(-AIM_SPREAD_X, AIM_SPREAD_X),
                                                AIM_HEIGHT + engine::Random::Range(0.0f, AIM_SPREAD_UP), 0.0f);
  // Distance as a share of baseDistance: with the default 10 m, a target 5 m away gives 0.5, so a
  // simple throw's jump lasts half of flyTime. A ricochet ball flies out in a fixed time and uses
  // the ratio only on its way back.
  _cof = glm::distance(transform()->position(), target) / baseDistance;
  _sequence.Kill();
  _sequence = engine::Sequence::Create();
  if (start) {
    _sequence.Append(engine::DOJump(transform(), target, flyMagnitude * 0.5f, 1, ricochetFlyTime));
  } else {
    const Vec3 end(rotateVector.x + static_cast<float>(engine::Random::Range(-25, 25)),
                   rotateVector.y + static_cast<float>(engine::Random::Range(-25, 25)), rotateVector.z);
    _sequence.Append(engine::DOJump(transform(), target, flyMagnitude, 1, flyTime * _cof))
        .Join(engine::DORotate(transform(), end, flyTime));
  }
  // The event depends on play being on, but the object is destroyed either way.
  _sequence.OnComplete([this] {
    if (GameManager::CanPlay)
      if (GameEvents* events = GameEvents::Instance()) events->OnPlayerGetThrowBall.Raise();
    engine::Destroy(gameObject());
  });
}

// The thrower is tested first, so a ricochet ball flies back even if it also has a crackedCup.
void ThrowBall::Cracked(const Vec3& velocity) {
  _sequence.Kill();
  if (_backTransform) {
    FlyBack();
  } else if (engine::GameObject* pieces = crackedCup.get()) {
    engine::GameObject* burst = engine::Instantiate(*pieces, transform()->position(), transform()->rotation());
    burst->SetActive(true);
    engine::Destroy(gameObject(), CRACK_SECONDS);
  } else {
    // Loosen has to come before the torque, because a kinematic body does not respond to forces.
    Loosen(velocity);
    if (engine::Rigidbody* body = Body())
      body->AddTorque(Vec3(static_cast<float>(engine::Random::Range(-50, 50)),
                           static_cast<float>(engine::Random::Range(-180, 180)), 0.0f),
                      engine::ForceMode::Force);
  }
  if (GameManager* gm = GameManager::Instance()) gm->PlayVibration(VibrationPlace::BitWithFlyingObject);
}

void ThrowBall::Loosen(const Vec3& velocity) {
  // From here on Meet ignores contacts, so a loosened ball cannot knock anyone out.
  _loose = true;
  if (auto* c = GetComponent<engine::Collider>()) c->SetIsTrigger(false);
  if (engine::Rigidbody* body = Body()) {
    // Made dynamic before the velocity is set, so that physics carries the ball on with it.
    body->SetIsKinematic(false);
    body->SetUseGravity(true);
    body->SetVelocity(velocity);
  }
}

void ThrowBall::FlyBack() {
  _isFlyBack = true;
  // It stays a trigger on the way back: carried by a tween it is kinematic, like the limbs of a
  // living enemy, and two kinematic solids report no contact. It becomes solid when it lands.
  engine::Transform* thrower = _backTransform.get();
  if (!thrower) return;
  // At most half of ricochetFlyTime, and less for a short throw: with 0.8 s, a ratio of 0.5 gives
  // 0.2 s, while 1.5 is capped and gives 0.4 s.
  const float duration = (_cof < 1.0f ? _cof * ricochetFlyTime : ricochetFlyTime) * 0.5f;
  _sequence = engine::Sequence::Create();
  // The thrower's position is read once, here; the ball does not follow a thrower who moves
  // afterwards.
  _sequence.Append(engine::DOMove(transform(), thrower->position() + Vec3(0.0f, BACK_HEIGHT, 0.0f), duration)
                       .SetEase(engine::Ease::Linear));
  // A ball that met nobody on its way back drops instead of hanging in the air.
  _sequence.OnComplete([this] {
    if (!_loose) Loosen(Vec3(0.0f));
  });
}

void ThrowBall::OnCollisionEnter(const engine::Collision& collision) {
  if (engine::Collider* other = collision.collider()) Meet(*other);
}

void ThrowBall::OnTriggerEnter(engine::Collider& other) { Meet(other); }

void ThrowBall::Meet(engine::Collider& other) {
  // _isFlyBack is never cleared, so _loose is what limits the ball to one knockout.
  if (!_isFlyBack || _loose) return;
  EnemyPart* part = other.gameObject()->GetComponentInParent<EnemyPart>(true);
  EnemyBody* body = part ? part->GetEnemyBody() : nullptr;
  if (!body || body->IsEnemyDead()) return;
  _sequence.Kill();
  Loosen(Body() ? Body()->velocity() : Vec3(0.0f));
  // The hit direction is the enemy's own forward, not the ball's line of flight; the cone and the
  // body receive the same vector.
  const Vec3 f = body->transform()->forward();
  if (auto* enemy = body->gameObject()->GetComponentInParent<EnemyComponent>(true))
    if (auto* cone = enemy->GetComponentInChildren<EnemyCone>(false)) cone->OnHit(f);
  engine::Log::Info("{}: struck back, knocks out {}", gameObject()->path(), body->gameObject()->path());
  body->HitEnemy(f, KNOCKOUT_STRENGTH);
}

void ThrowBall::VisitFields(engine::FieldVisitor& v) {
  v("crackedCup", crackedCup);
  v("baseDistance", baseDistance);
  v("flyTime", flyTime);
  v("ricochetFlyTime", ricochetFlyTime);
  v("flyMagnitude", flyMagnitude);
  v("rotateVector", rotateVector);
}

PLIMSETT_REGISTER_COMPONENT(ThrowBall)

}  // namespace game
