/*
 * Holds what the concrete joints share: registration with the physics world, the settings, and the
 * two frames a constraint is built from. Setters store a value and request a rebuild, and
 * PhysicsWorld::SyncConstraint later replaces the constraint. The connected side's frame is
 * captured from the current poses on the first JointFrames call after Reconfigure and reused until
 * the next one, so other rebuilds keep the rest pose.
 */
#include "engine/physics/Joint.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/RefField.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Joint::Joint() = default;
Joint::~Joint() = default;

void Joint::OnEnable() {
  _body.Reset(GetComponent<Rigidbody>());
  if (auto* w = PhysicsWorld::Instance()) w->AddConstraintSource(*this);
}

void Joint::OnDisable() {
  if (auto* w = PhysicsWorld::Instance()) w->RemoveConstraintSource(*this);
}

Rigidbody* Joint::constraintBodyA() const {
  // A Rigidbody added after the joint is found too.
  if (Rigidbody* rb = _body.get()) return rb;
  return GetComponent<Rigidbody>();
}

void Joint::Reconfigure() {
  _connectedFrameKnown = false;
  RequestRebuild();
}

void Joint::SetConnectedBody(Rigidbody* body) {
  _connectedBody.Reset(body);
  Reconfigure();
}

void Joint::SetAnchor(const Vec3& anchor) {
  _anchor = anchor;
  Reconfigure();
}

void Joint::SetAxis(const Vec3& axis) {
  // A zero axis cannot be normalized in Basis, so the old axis stays.
  if (glm::length(axis) < 1e-6f) return;
  _axis = axis;
  Reconfigure();
}

void Joint::SetEnableCollision(bool enable) {
  _enableCollision = enable;
  // Not Reconfigure: the captured frame stays valid, so toggling this does not re-anchor the
  // joint.
  RequestRebuild();
}

Quat Joint::Basis(const Vec3& axis, const Vec3& secondary) {
  const Vec3 x = glm::normalize(axis);
  // Removes the part of the secondary direction along the axis: axis (1,0,0) with secondary
  // (1,1,0) leaves (0,1,0).
  Vec3 y = secondary - x * glm::dot(secondary, x);
  // Axis (0,1,0) with the default secondary leaves zero; |x.y| is then 1, so the fallback starts
  // from (1,0,0).
  if (glm::length(y) < 1e-5f) {
    // Any direction normal to the axis will do.
    y = std::abs(x.y) < 0.9f ? Vec3(0, 1, 0) - x * x.y : Vec3(1, 0, 0) - x * x.x;
  }
  y = glm::normalize(y);
  const Vec3 z = glm::cross(x, y);
  return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

void Joint::JointFrames(btTransform& inThis, btTransform& inConnected) {
  const Transform* t = transform();
  const btTransform thisPose = ToBt(t->position(), t->rotation());
  // The anchor scales with the object; the frame itself does not.
  inThis = btTransform(ToBt(Basis(_axis, secondaryAxis())), thisPose.inverse() * ToBt(t->TransformPoint(_anchor)));
  const Rigidbody* other = _connectedBody.get();
  const btTransform otherPose = other ? ToBt(other->transform()->position(), other->transform()->rotation())
                                      : btTransform::getIdentity();
  if (!_connectedFrameKnown) {
    const btTransform f = otherPose.inverse() * (thisPose * inThis);
    _connectedFramePosition = ToVec3(f.getOrigin());
    _connectedFrameRotation = ToQuat(f.getRotation());
    _connectedFrameKnown = true;
  }
  inConnected = btTransform(ToBt(_connectedFrameRotation), ToBt(_connectedFramePosition));
}

void Joint::VisitFields(FieldVisitor& v) {
  // The reference itself is visited (not a copy): data files bind it after loading.
  const ObjectId connectedBefore = _connectedBody.id();
  // Copies, so that the setters and their rebuild run only for values that really changed.
  Vec3 anchor = _anchor, axis = _axis;
  bool collide = _enableCollision;
  v("connectedBody", _connectedBody);
  v("anchor", anchor);
  v("axis", axis);
  v("enableCollision", collide);
  if (_connectedBody.id() != connectedBefore) Reconfigure();
  if (anchor != _anchor) SetAnchor(anchor);
  if (axis != _axis) SetAxis(axis);
  if (collide != _enableCollision) SetEnableCollision(collide);
}

}  // namespace engine
