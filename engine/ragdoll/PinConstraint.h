#pragma once
// Pulls one body's centre of mass (and, for a rig's root, its rotation) towards a target pose
// from inside Bullet's solver, so the pull is balanced against contacts, joints and gravity in
// the same iterations (engine-internal header).
//
// Each step the body is asked to close the whole gap to where the target is now, times the
// weight; the impulse it may use is bounded by the weight too, so a weak pin sags and a full
// pin holds.

#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>

namespace engine {

struct PinTarget {
  btTransform objectPose = btTransform::getIdentity();  // target pose of the body's object
  btScalar linearWeight = 0;                             // [0, 1]
  btScalar angularWeight = 0;                            // [0, 1]
  // N·m the rotation pin may use at weight 1: the root carries the whole rig's turning load.
  btScalar angularStrength = 0;
};

class PinConstraint final : public btTypedConstraint {
 public:
  // m/s²: what a full pin may demand of its body.
  static constexpr btScalar MAX_ACCELERATION = 1000;

  // `bodyFrame` is the body (centre-of-mass) frame in its object's space; `target` outlives
  // the constraint.
  PinConstraint(btRigidBody& body, const btTransform& bodyFrame, const PinTarget& target);

  void getInfo1(btConstraintInfo1* info) override;
  void getInfo2(btConstraintInfo2* info) override;
  void setParam(int, btScalar, int) override {}
  btScalar getParam(int, int) const override { return 0; }

  const btTransform& bodyFrame() const { return _bodyFrame; }
  const PinTarget& target() const { return _target; }

 private:
  btTransform _bodyFrame;
  const PinTarget& _target;
};

}  // namespace engine
