#pragma once
// Base of the joints that hold a Rigidbody (on the same object) to another body or to the
// world. The anchor and axes are in this object's local space; the connected body's side of
// the joint is taken from the pose the two bodies have when the joint first forms, so the
// starting pose is the joint's rest pose.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/ConstraintSource.h"

namespace engine {

class Rigidbody;

class Joint : public Component, public ConstraintSource {
 public:
  ~Joint() override;

  // The other body; null joins this body to a fixed point in the world.
  Rigidbody* connectedBody() const { return _connectedBody.get(); }
  void SetConnectedBody(Rigidbody* body);
  const Vec3& anchor() const { return _anchor; }  // local space, metres
  void SetAnchor(const Vec3& anchor);
  const Vec3& axis() const { return _axis; }  // local space; the twist axis
  void SetAxis(const Vec3& axis);
  // Whether the two joined bodies still collide with each other (off by default).
  bool enableCollision() const { return _enableCollision; }
  void SetEnableCollision(bool enable);

  void VisitFields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  Rigidbody* constraintBodyA() const override;
  Rigidbody* constraintBodyB() const override { return _connectedBody.get(); }
  bool constraintWanted() const override { return !_connectedBody.IsDangling(); }
  bool disablesCollisionBetweenBodies() const override { return !_enableCollision; }

 protected:
  Joint();
  // Joint frame (origin at the anchor, X along the axis) in this object's space and in the
  // connected object's space (world space without a connected body), as Bullet transforms.
  void JointFrames(btTransform& inThisObject, btTransform& inConnectedObject);
  // Orthonormal joint basis from the axis and a secondary direction, local space.
  static Quat Basis(const Vec3& axis, const Vec3& secondary);
  virtual Vec3 secondaryAxis() const { return Vec3(0, 1, 0); }
  // Settings changed: the constraint is rebuilt (and re-anchored) before the next step.
  void Reconfigure();

 private:
  Ref<Rigidbody> _body;  // the Rigidbody on this object, found when enabled
  Ref<Rigidbody> _connectedBody;
  Vec3 _anchor{0, 0, 0};
  Vec3 _axis{1, 0, 0};
  bool _enableCollision = false;
  // The connected side of the joint frame, fixed when the joint first forms.
  bool _connectedFrameKnown = false;
  Vec3 _connectedFramePosition{0, 0, 0};
  Quat _connectedFrameRotation{1, 0, 0, 0};
};

}  // namespace engine
