#pragma once
// An object thrown at the player: it flies in an arc to just in front of the player's face.
// Reaching its end while play is on flashes the screen (no loss by itself). Struck by the
// weapon, a simple object breaks (its `crackedCup`) or is knocked away; a ricochet ball flies
// back at its thrower and knocks out the first enemy it touches.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class Rigidbody;
class Collider;
}  // namespace engine

namespace game {

class ThrowBall : public engine::Component {
  PLIMSETT_COMPONENT(ThrowBall)

 public:
  static constexpr float AIM_SPREAD_X = 0.75f;      // metres either side of the player
  static constexpr float AIM_HEIGHT = 1.0f;         // metres above the player's feet, plus up to
  static constexpr float AIM_SPREAD_UP = 0.75f;     // this much
  static constexpr float BACK_HEIGHT = 2.0f;        // metres above the thrower it flies back to
  static constexpr float CRACK_SECONDS = 0.1f;      // scaled: the whole object goes after its pieces show
  static constexpr float KNOCKOUT_STRENGTH = 100.0f;

  engine::Ref<engine::GameObject> crackedCup;  // may be empty
  float baseDistance = 10.0f;                  // metres that take flyTime
  float flyTime = 1.0f;                        // seconds over baseDistance
  float ricochetFlyTime = 0.8f;                // seconds
  float flyMagnitude = 2.0f;                   // metres of arc
  engine::Vec3 rotateVector{0.0f, 180.0f, -90.0f};  // Euler degrees at the end of a simple throw

  bool IsFlyBack() const { return _isFlyBack; }
  bool isFlying() const { return _sequence.IsActive(); }
  bool isLoose() const { return _loose; }
  // Starts the flight at `player`; `start` is the thrower for a ricochet ball, null otherwise.
  void MoveTo(engine::Transform* player, engine::Transform* start);
  // The player's weapon struck it; `velocity` in m/s.
  void Cracked(const engine::Vec3& velocity);

  void Start() override;
  void OnDestroy() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider& other) override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  void FlyBack();
  // Flying back, it touches `other`: the first living enemy it meets is knocked out.
  void Meet(engine::Collider& other);
  void Loosen(const engine::Vec3& velocity);
  engine::Rigidbody* Body();

  engine::Sequence _sequence;
  engine::Ref<engine::Rigidbody> _rb;
  engine::Ref<engine::Transform> _backTransform;
  float _cof = 1.0f;
  bool _isFlyBack = false;
  bool _loose = false;  // left to physics: knocked away, or done with its flight back
};

}  // namespace game
