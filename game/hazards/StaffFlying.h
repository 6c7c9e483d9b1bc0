#pragma once
// A loose office object (papers, a stapler, a mug, a box): it flies off when the weapon
// strikes it, at most once every HIT_COOLDOWN, and is kicked aside when the walking player
// runs into it. While flying it sets off objects that shatter.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "game/core/Countdown.h"

namespace engine {
class Rigidbody;
}

namespace game {

class StaffFlying : public engine::Component {
  PLIMSETT_COMPONENT(StaffFlying)

 public:
  static constexpr float HIT_COOLDOWN = 0.1f;       // seconds, scaled time
  static constexpr float KICK_IMPULSE = 20.0f;      // N·s when the player walks into it
  static constexpr float KICK_MAX_UP = 0.1f;        // of the kick's direction
  static constexpr float SHATTER_SPEED = 1.0f;      // m/s: slower touches are resting, not flying
#if defined(__ANDROID__)
  static constexpr float IMPULSE_FORCE = 0.1f;      // N·s per unit of swing on a phone
#else
  static constexpr float IMPULSE_FORCE = 0.35f;     // elsewhere: mouse swings are shorter
#endif

  // The weapon hit it: `hitVector` is the weapon's world position, `deltaX` the swing vector,
  // `playerTrans` the player's main transform, `deltaMagnitude` the swing length.
  void HitStaff(const engine::Vec3& hitVector, const engine::Vec3& deltaX, engine::Transform* playerTrans,
                float deltaMagnitude);
  bool isCoolingDown() const { return _isFirstHit; }
  int hitsTaken() const { return _hitsTaken; }

  void Awake() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  engine::Ref<engine::Rigidbody> _body;
  bool _isFirstHit = false;
  float _impulseForce = IMPULSE_FORCE;
  float _maxDeltaMagValue = 300.0f;  // longest swing that counts
  Countdown _cooldown;               // scaled
  int _hitsTaken = 0;
};

}  // namespace game
