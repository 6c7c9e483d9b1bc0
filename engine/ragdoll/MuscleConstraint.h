#pragma once
// Turns a limb towards a target rotation relative to its parent limb, from inside Bullet's
// solver: equal and opposite angular impulses on the two bodies, so the rig's momentum is
// kept and a rig with muscles but no pins still falls (engine-internal header).

#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>

namespace engine {

struct MuscleTarget {
  // Target rotation of the limb's object relative to the parent limb's object.
  btQuaternion relativeRotation = btQuaternion::getIdentity();
  btScalar weight = 0;    // [0, 1]: share of the error closed per step and of the strength
  btScalar strength = 0;  // N·m at weight 1
};

class MuscleConstraint final : public btTypedConstraint {
 public:
  // Frames are each body's centre-of-mass frame in its object's space.
  MuscleConstraint(btRigidBody& limb, btRigidBody& parent, const btTransform& limbFrame, const btTransform& parentFrame,
                   const MuscleTarget& target);

  void getInfo1(btConstraintInfo1* info) override;
  void getInfo2(btConstraintInfo2* info) override;
  void setParam(int, btScalar, int) override {}
  btScalar getParam(int, int) const override { return 0; }

  const btTransform& limbFrame() const { return _limbFrame; }
  const btTransform& parentFrame() const { return _parentFrame; }
  const MuscleTarget& target() const { return _target; }

 private:
  btTransform _limbFrame, _parentFrame;
  btQuaternion _limbFrameInverse;
  btQuaternion _parentFrameInverse;
  const MuscleTarget& _target;
};

// Rotation vector (axis times angle, radians) of the shortest turn a quaternion describes.
btVector3 RotationVector(const btQuaternion& q);

}  // namespace engine
