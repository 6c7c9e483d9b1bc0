/*
 * Keeps a body's settings in plain fields and passes changes to the physics world, while velocity,
 * force and sleep calls act directly on the Bullet body held in `_state`. `_world` tells whether
 * the component is registered and `_state` whether a body has been built, so the two are tested
 * separately. Until a body exists, settings and starting velocities wait in fields, moves go to
 * the transform and forces are dropped. Pose getters read the body only while it is in the Bullet
 * world and not dirty; otherwise the transform is the source.
 */
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/FieldVisitor.h"
#include "engine/log/Log.h"
#include "engine/physics/BodyState.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

PLIMSETT_REGISTER_COMPONENT(Rigidbody)

namespace {
// 1 where the body may move (or turn), 0 on frozen axes.
btVector3 Factor(RigidbodyConstraints c, RigidbodyConstraints x, RigidbodyConstraints y, RigidbodyConstraints z) {
  return btVector3(HasAny(c, x) ? 0.0f : 1.0f, HasAny(c, y) ? 0.0f : 1.0f, HasAny(c, z) ? 0.0f : 1.0f);
}
// FreezePositionY alone gives (1, 0, 1), so multiplying a velocity by the factor removes just its
// y part.
btVector3 LinearFactor(RigidbodyConstraints c) {
  return Factor(c, RigidbodyConstraints::FreezePositionX, RigidbodyConstraints::FreezePositionY,
                RigidbodyConstraints::FreezePositionZ);
}
btVector3 AngularFactor(RigidbodyConstraints c) {
  return Factor(c, RigidbodyConstraints::FreezeRotationX, RigidbodyConstraints::FreezeRotationY,
                RigidbodyConstraints::FreezeRotationZ);
}
}  // namespace

Rigidbody::Rigidbody() = default;

// The world lists bodies by raw pointer, so one that is still registered has to be taken out
// before its memory goes.
Rigidbody::~Rigidbody() {
  if (_world) _world->RemoveRigidbody(*this);
}

void Rigidbody::OnEnable() {
  if (auto* w = PhysicsWorld::Instance()) w->AddRigidbody(*this);
}

void Rigidbody::OnDisable() {
  if (_world) _world->RemoveRigidbody(*this);
}

// Without a world the new value simply stays in its field. Kinematic and collision group changes
// ask for a re-add; drag, gravity, freezes and detection mode do not.
void Rigidbody::SettingsChanged(bool needsReAdd) {
  if (!_world) return;
  if (needsReAdd) {
    _world->RigidbodyChanged(*this, true);
  } else {
    _world->RigidbodySettingsChanged(*this);
  }
}

void Rigidbody::SetMass(float kilograms) {
  // Written as !(x > 0) so that NaN is rejected too. The old mass stays in place, which keeps a
  // bad value out of the ratio below.
  if (!(kilograms > 0) || !std::isfinite(kilograms)) {
    Log::Error("Rigidbody on '{}': mass must be a positive number of kilograms, got {}", gameObject()->path(), kilograms);
    return;
  }
  if (kilograms == _mass) return;
  // Must be taken before `_mass` is overwritten: going from 2 kg to 6 kg gives 3, and a local
  // inertia of (1, 2, 1) becomes (3, 6, 3).
  const float ratio = kilograms / _mass;
  _mass = kilograms;
  if (_state && !_isKinematic) {
    // Same shape and density spread: the inertia scales with the mass.
    btRigidBody& b = *_state->body;
    // Zero inverse mass marks a body Bullet does not move by forces; giving it mass properties
    // here would make it dynamic.
    if (b.getInvMass() > 0) {
      b.setMassProps(kilograms, b.getLocalInertia() * ratio);
      // setMassProps changes only the local inertia; the world-space tensor is derived from it and
      // would otherwise stay at the old mass.
      b.updateInertiaTensor();
    }
  }
}

void Rigidbody::SetDrag(float perSecond) {
  _drag = std::max(perSecond, 0.0f);
  SettingsChanged(false);
}

void Rigidbody::SetAngularDrag(float perSecond) {
  _angularDrag = std::max(perSecond, 0.0f);
  SettingsChanged(false);
}

void Rigidbody::SetUseGravity(bool use) {
  if (use == _useGravity) return;
  _useGravity = use;
  SettingsChanged(false);
  // A sleeping body is not simulated, so without this it would hang in place after gravity is
  // switched on.
  WakeUp();
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  if (kinematic == _isKinematic) return;
  _isKinematic = kinematic;
  SettingsChanged(true);
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
  _constraints = constraints & RigidbodyConstraints::FreezeAll;
  SettingsChanged(false);
}

void Rigidbody::SetFreezeRotation(bool freeze) {
  // Position freezes are kept. Unfreezing also clears rotation bits that were set one by one
  // through SetConstraints.
  SetConstraints(freeze ? (_constraints | RigidbodyConstraints::FreezeRotation)
                        : (_constraints & ~RigidbodyConstraints::FreezeRotation));
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
  _collisionDetectionMode = mode;
  SettingsChanged(false);
}

void Rigidbody::SetCollisionGroup(uint32_t group) {
  if (group == _collisionGroup) return;
  _collisionGroup = group;
  SettingsChanged(true);
}

Vec3 Rigidbody::velocity() const { return _state ? ToVec3(_state->body->getLinearVelocity()) : _initialVelocity; }

void Rigidbody::SetVelocity(const Vec3& v) {
  // The value is stored as given, with no freeze mask, and velocity() returns it until a body is
  // built.
  if (!_state) {
    _initialVelocity = v;
    return;
  }
  if (_isKinematic) return;
  btRigidBody& b = *_state->body;
  // Setting a velocity directly bypasses Bullet's own axis factors, so frozen axes are zeroed
  // here: (3, 4, 5) with y frozen becomes (3, 0, 5).
  b.setLinearVelocity(ToBt(v) * LinearFactor(_constraints));
  b.activate(true);
}

Vec3 Rigidbody::angularVelocity() const {
  return _state ? ToVec3(_state->body->getAngularVelocity()) : _initialAngularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vec3& w) {
  if (!_state) {
    _initialAngularVelocity = w;
    return;
  }
  if (_isKinematic) return;
  btRigidBody& b = *_state->body;
  b.setAngularVelocity(ToBt(w) * AngularFactor(_constraints));
  b.activate(true);
}

Vec3 Rigidbody::GetPointVelocity(const Vec3& p) const {
  if (!_state) return _initialVelocity;
  const btRigidBody& b = *_state->body;
  // Adds spin × lever arm to the linear velocity, with the arm measured from the centre of mass.
  // Spinning at (0, 2, 0), a point 1 m along x gains (0, 0, -2).
  return ToVec3(b.getVelocityInLocalPoint(ToBt(p) - b.getCenterOfMassPosition()));
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
  if (!_state || _isKinematic) return;
  btRigidBody& b = *_state->body;
  // Also guards the divisions by inverse mass below.
  if (b.getInvMass() <= 0) return;
  const btVector3 f = ToBt(force);
  // Forces accumulate and act over the next step, while impulses change the velocity at once.
  // Dividing by the inverse mass cancels the mass: at 2 kg (inverse 0.5), an acceleration of 3 is
  // applied as a force of 6. Bullet applies the frozen-axis factors itself in these calls.
  switch (mode) {
    case ForceMode::Force: b.applyCentralForce(f); break;
    case ForceMode::Acceleration: b.applyCentralForce(f / b.getInvMass()); break;
    case ForceMode::Impulse: b.applyCentralImpulse(f); break;
    case ForceMode::VelocityChange: b.applyCentralImpulse(f / b.getInvMass()); break;
  }
  b.activate(true);
}

void Rigidbody::AddRelativeForce(const Vec3& localForce, ForceMode mode) {
  AddForce(rotation() * localForce, mode);
}

void Rigidbody::AddForceAtPosition(const Vec3& force, const Vec3& worldPosition, ForceMode mode) {
  if (!_state || _isKinematic) return;
  btRigidBody& b = *_state->body;
  if (b.getInvMass() <= 0) return;
  const btVector3 rel = ToBt(worldPosition) - b.getCenterOfMassPosition();
  const btVector3 f = ToBt(force);
  // The off-centre push also adds a torque of rel × f. The acceleration and velocity-change modes
  // cancel only the mass, so the resulting spin still depends on the inertia.
  switch (mode) {
    case ForceMode::Force: b.applyForce(f, rel); break;
    case ForceMode::Acceleration: b.applyForce(f / b.getInvMass(), rel); break;
    case ForceMode::Impulse: b.applyImpulse(f, rel); break;
    case ForceMode::VelocityChange: b.applyImpulse(f / b.getInvMass(), rel); break;
  }
  b.activate(true);
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
  if (!_state || _isKinematic) return;
  btRigidBody& b = *_state->body;
  if (b.getInvMass() <= 0) return;
  const btVector3 t = ToBt(torque);
  // Acceleration and velocity-change modes ignore the inertia: scale by the world tensor.
  btMatrix3x3 inertia = b.getInvInertiaTensorWorld();
  const btVector3 invDiag = b.getInvInertiaDiagLocal();
  const bool invertible = invDiag.x() > 0 && invDiag.y() > 0 && invDiag.z() > 0;
  // Until here `inertia` holds the inverse tensor. A zero on the diagonal makes it singular, and
  // acceleration mode then applies no torque. With an inertia of 2 on each axis, an acceleration
  // of (3, 0, 0) becomes a torque of (6, 0, 0).
  if (invertible) inertia = inertia.inverse();
  switch (mode) {
    case ForceMode::Force: b.applyTorque(t); break;
    case ForceMode::Acceleration:
      if (invertible) b.applyTorque(inertia * t);
      break;
    case ForceMode::Impulse: b.applyTorqueImpulse(t); break;
    // Writes the velocity directly, so the frozen axes must be masked by hand, unlike in the
    // torque calls above.
    case ForceMode::VelocityChange: b.setAngularVelocity(b.getAngularVelocity() + t * AngularFactor(_constraints)); break;
  }
  b.activate(true);
}

void Rigidbody::AddRelativeTorque(const Vec3& localTorque, ForceMode mode) { AddTorque(rotation() * localTorque, mode); }

Vec3 Rigidbody::position() const {
  if (!_state || !_state->inBulletWorld || _state->dirty) return transform()->position();
  return ToVec3(_state->ObjectPose().getOrigin());
}

Quat Rigidbody::rotation() const {
  if (!_state || !_state->inBulletWorld || _state->dirty) return transform()->rotation();
  return ToQuat(_state->ObjectPose().getRotation());
}

float Rigidbody::kineticEnergy() const {
  // Tests how the body was built, not the `_isKinematic` field, which can change before the body
  // is rebuilt.
  if (!_state || _state->builtKinematic) return 0.0f;
  const btRigidBody& b = *_state->body;
  if (b.getInvMass() <= 0) return 0.0f;
  const btVector3 v = b.getLinearVelocity();
  // Spin in the body's principal frame, where its inertia is diagonal.
  const btVector3 w = b.getWorldTransform().getBasis().transpose() * b.getAngularVelocity();
  const btVector3& inv = b.getInvInertiaDiagLocal();
  float spin = 0.0f;
  for (int i = 0; i < 3; ++i)
    if (inv[i] > 0) spin += w[i] * w[i] / inv[i];
  // At 2 kg and 3 m/s the linear term is 9 / 0.5 = 18; an inertia of 4 turning at 1 rad/s adds 1 /
  // 0.25 = 4, giving 11 J. Axes with zero inverse inertia add nothing.
  return 0.5f * (v.length2() / b.getInvMass() + spin);
}

Vec3 Rigidbody::worldCenterOfMass() const {
  if (!_state || !_state->inBulletWorld || _state->dirty) return transform()->position();
  return ToVec3(_state->body->getCenterOfMassPosition());
}

void Rigidbody::MovePosition(const Vec3& p) {
  if (!_state) {
    transform()->SetPosition(p);
    return;
  }
  // Only records a target, so a later call replaces an earlier one. Position and rotation have
  // separate flags and can be requested independently.
  _state->hasMovePosition = true;
  _state->movePosition = p;
}

void Rigidbody::MoveRotation(const Quat& q) {
  if (!_state) {
    transform()->SetRotation(q);
    return;
  }
  _state->hasMoveRotation = true;
  _state->moveRotation = glm::normalize(q);
}

void Rigidbody::Sleep() {
  if (!_state || _isKinematic) return;
  btRigidBody& b = *_state->body;
  // Cleared so that the body does not resume its old motion when something wakes it.
  b.setLinearVelocity(btVector3(0, 0, 0));
  b.setAngularVelocity(btVector3(0, 0, 0));
  b.setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::AllowSleep() {
  if (!_state || !_state->inBulletWorld || _isKinematic) return;
  btRigidBody& b = *_state->body;
  // A body already asleep must stay so; setting WANTS_DEACTIVATION on it would replace its
  // sleeping state.
  if (!b.isActive()) return;
  // Past Bullet's sleep delay and wanting to sleep: the island goes to sleep at the next step
  // in which all of its bodies want to.
  b.setActivationState(WANTS_DEACTIVATION);
  // max never shortens a longer rest: with a delay of 2 s, a time of 0.5 becomes 2.001 and 5 stays
  // 5.
  b.setDeactivationTime(std::max(b.getDeactivationTime(), gDeactivationTime + 0.001f));
}

void Rigidbody::WakeUp() {
  if (_state) _state->body->activate(true);
}

bool Rigidbody::IsSleeping() const {
  return _state && _state->inBulletWorld && !_state->builtKinematic && !_state->body->isActive();
}

bool Rigidbody::isInWorld() const { return _state != nullptr; }

// The visitor works on copies, and only values it changed go through the setters. Loading
// therefore gets the same checks and world updates as calls from code, and a visitor that only
// reads triggers neither.
void Rigidbody::VisitFields(FieldVisitor& v) {
  float mass = _mass, drag = _drag, angularDrag = _angularDrag;
  bool useGravity = _useGravity, isKinematic = _isKinematic;
  int constraints = static_cast<int>(_constraints);
  CollisionDetectionMode mode = _collisionDetectionMode;
  v("mass", mass);
  v("drag", drag);
  v("angularDrag", angularDrag);
  v("useGravity", useGravity);
  v("isKinematic", isKinematic);
  v("constraints", constraints);
  v("collisionDetectionMode", mode);
  if (mass != _mass) SetMass(mass);
  if (drag != _drag) SetDrag(drag);
  if (angularDrag != _angularDrag) SetAngularDrag(angularDrag);
  if (useGravity != _useGravity) SetUseGravity(useGravity);
  if (isKinematic != _isKinematic) SetIsKinematic(isKinematic);
  if (constraints != static_cast<int>(_constraints)) {
    // Only reports the stray bits; SetConstraints masks them off and the valid flags still apply,
    // so 5 is logged and stored as 4.
    if (constraints & ~static_cast<int>(RigidbodyConstraints::FreezeAll)) {
      Log::Error("Rigidbody on '{}': constraints {} has bits outside the freeze flags (2..64); they are ignored",
                 gameObject() ? gameObject()->path() : std::string("?"), constraints);
    }
    SetConstraints(static_cast<RigidbodyConstraints>(static_cast<uint32_t>(constraints)));
  }
  if (mode != _collisionDetectionMode) SetCollisionDetectionMode(mode);
}

}  // namespace engine
