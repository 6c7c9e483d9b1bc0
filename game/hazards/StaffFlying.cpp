/*
 * Turns weapon hits, the player's touch and collisions into pushes, vibration and shattering for
 * one loose object. A weapon hit enters through HitStaff, which gets its push from
 * StaffHitImpulse, sets _isFirstHit and starts _cooldown; Update clears the flag once the
 * countdown ends. The kick and the shatter check ignore that flag, so they still work while
 * further hits are refused.
 */
#include "game/hazards/StaffFlying.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerComponent.h"
#include "game/hazards/ExplosedStaff.h"
#include "game/hazards/StaffHitImpulse.h"

namespace game {

using engine::Vec3;

namespace {
void Vibrate(VibrationPlace place) {
  if (GameManager* gm = GameManager::Instance()) gm->PlayVibration(place);
}
}  // namespace

void StaffFlying::Awake() { _body = GetComponent<engine::Rigidbody>(); }

void StaffFlying::Update() {
  if (_cooldown.Tick(engine::Time::deltaTime())) _isFirstHit = false;
}

void StaffFlying::HitStaff(const Vec3& hitVector, const Vec3& deltaX, engine::Transform* playerTrans,
                           float deltaMagnitude) {
  // Contact that lasts several frames would otherwise count, push and vibrate on each of them.
  if (_isFirstHit) return;
  _isFirstHit = true;
  ++_hitsTaken;
  engine::Log::Info("{}: struck at frame {}", gameObject()->path(), engine::Time::frameCount());
  const Vec3 h = HorizontalDirection(transform()->position(), hitVector);
  // The capped length scales every part of the push: with the defaults a swing of 400 counts as
  // 300, so off Android the upward part is 300 * 0.35 = 105.
  const float m = std::min(_maxDeltaMagValue, deltaMagnitude);
  const float heading = playerTrans ? playerTrans->eulerAngles().y : 0.0f;
  if (engine::Rigidbody* body = _body.get()) {
    body->WakeUp();
    body->AddForce(StaffHitImpulse(h, deltaX.x, m, _impulseForce, heading), engine::ForceMode::Impulse);
  }
  Vibrate(VibrationPlace::BitWithOfficeStaff);
  _cooldown.Start(HIT_COOLDOWN);
}

void StaffFlying::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject* go = other.gameObject();
  if (!go->GetComponent<PlayerComponent>()) return;
  Vec3 d = transform()->position() - go->transform()->position();
  const float len = glm::length(d);
  // Coinciding positions give no direction, and the division below would feed non-finite numbers
  // to the body.
  if (len < 1e-5f) return;
  d /= len;
  if (engine::Rigidbody* body = _body.get()) {
    body->WakeUp();
    // The direction is not normalised again after the clamp, so a steep touch kicks less: (0.6,
    // 0.8, 0) gives (12, 2, 0).
    body->AddForce(KICK_IMPULSE * Vec3(d.x, std::clamp(d.y, 0.0f, KICK_MAX_UP), d.z), engine::ForceMode::Impulse);
  }
  Vibrate(VibrationPlace::BitWithWallOfObjects);
}

void StaffFlying::OnCollisionEnter(const engine::Collision& collision) {
  engine::GameObject* other = collision.gameObject();
  if (!other) return;
  ExplosedStaff* staff = other->GetComponent<ExplosedStaff>();
  // Only in flight: an object that merely rests against a vase leaves it whole.
  if (staff && glm::length(collision.relativeVelocity()) >= SHATTER_SPEED) staff->PlayExplode();
}

void StaffFlying::VisitFields(engine::FieldVisitor& v) {
  v("_impulseForce", _impulseForce);
  v("_maxDeltaMagValue", _maxDeltaMagValue);
}

PLIMSETT_REGISTER_COMPONENT(StaffFlying)

}  // namespace game
