#pragma once
// A body the physics simulation moves (dynamic) or that follows its transform (kinematic).
// Its shape is made of the colliders on its object and on child objects down to the next
// Rigidbody; without colliders it still falls, with a default inertia. A dynamic body writes
// its pose to the transform after each physics step; moving the transform by code teleports
// it. A kinematic body follows its transform (moved by code, by a parent, or re-parented) or
// MovePosition / MoveRotation, and pushes dynamic bodies out of its way.
//
// A disabled Rigidbody is as if absent: its body leaves the world and its colliders join the
// next body up the hierarchy or become static.

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/CollisionDetectionMode.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/RigidbodyConstraints.h"

namespace engine {

struct BodyState;
class PhysicsWorld;

class Rigidbody : public Component {
  PLIMSETT_COMPONENT(Rigidbody)

 public:
  Rigidbody();
  ~Rigidbody() override;

  float mass() const { return _mass; }  // kg, > 0
  void SetMass(float kilograms);
  // 1/s: without other forces, speed decays as e^(-drag·t). 0 = no drag.
  float drag() const { return _drag; }
  void SetDrag(float perSecond);
  float angularDrag() const { return _angularDrag; }  // 1/s, same law for spin
  void SetAngularDrag(float perSecond);
  bool useGravity() const { return _useGravity; }
  void SetUseGravity(bool use);
  bool isKinematic() const { return _isKinematic; }
  void SetIsKinematic(bool kinematic);
  RigidbodyConstraints constraints() const { return _constraints; }
  void SetConstraints(RigidbodyConstraints constraints);
  bool freezeRotation() const { return (_constraints & RigidbodyConstraints::FreezeRotation) == RigidbodyConstraints::FreezeRotation; }
  void SetFreezeRotation(bool freeze);
  CollisionDetectionMode collisionDetectionMode() const { return _collisionDetectionMode; }
  void SetCollisionDetectionMode(CollisionDetectionMode mode);
  // Bodies sharing a non-zero group never collide with each other (a ragdoll's own limbs).
  uint32_t collisionGroup() const { return _collisionGroup; }
  void SetCollisionGroup(uint32_t group);

  Vec3 velocity() const;  // m/s
  void SetVelocity(const Vec3& metresPerSecond);
  Vec3 angularVelocity() const;  // rad/s about world axes
  void SetAngularVelocity(const Vec3& radiansPerSecond);
  // Velocity of a world point carried by the body, m/s.
  Vec3 GetPointVelocity(const Vec3& worldPoint) const;
  // Joules of motion, moving and spinning (0 while kinematic or out of the world).
  float kineticEnergy() const;

  // World-space vectors; kinematic bodies ignore forces.
  void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(const Vec3& localForce, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const Vec3& force, const Vec3& worldPosition, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(const Vec3& localTorque, ForceMode mode = ForceMode::Force);

  // Pose of the object as the simulation sees it (the transform's pose once synchronised).
  Vec3 position() const;
  Quat rotation() const;
  Vec3 worldCenterOfMass() const;
  // Kinematic: moves there during the next physics step, pushing what is in the way.
  // Dynamic: teleports there at the next step.
  void MovePosition(const Vec3& position);
  void MoveRotation(const Quat& rotation);

  // Puts the body to sleep now. Bullet sleeps bodies by island (everything touching or
  // jointed to it): a body forced asleep next to an awake one is woken again at the next step
  // and must wait out the full sleep delay. A still body that should rest calls AllowSleep.
  void Sleep();
  // Lets a still body fall asleep at once, with its island: at the next step in which every
  // body it touches or is jointed to may sleep too (or sleeps), the island sleeps where it
  // lies, without any move. Moving faster than the sleep thresholds withdraws the permission;
  // call it each step while the body should rest.
  void AllowSleep();
  void WakeUp();
  bool IsSleeping() const;
  // True while the body is part of the simulation (enabled on an active object).
  bool isInWorld() const;

  void VisitFields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend struct BodyState;
  void SettingsChanged(bool needsReAdd);

  float _mass = 1.0f;
  float _drag = 0.0f;
  float _angularDrag = 0.05f;
  bool _useGravity = true;
  bool _isKinematic = false;
  RigidbodyConstraints _constraints = RigidbodyConstraints::None;
  CollisionDetectionMode _collisionDetectionMode = CollisionDetectionMode::Discrete;
  uint32_t _collisionGroup = 0;
  // Velocities set before the body joins the world are applied when it does.
  Vec3 _initialVelocity{0, 0, 0};
  Vec3 _initialAngularVelocity{0, 0, 0};
  std::unique_ptr<BodyState> _state;
  PhysicsWorld* _world = nullptr;
};

}  // namespace engine
