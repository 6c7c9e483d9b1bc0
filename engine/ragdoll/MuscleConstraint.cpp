/*
 * Gives Bullet's solver three angular rows that turn a limb towards its target relative to the
 * parent limb. The target is held by reference: its owner can change it between steps without
 * rebuilding the constraint, and must keep it alive as long.
 */
#include "engine/ragdoll/MuscleConstraint.h"

#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <cmath>

namespace engine {

btVector3 RotationVector(const btQuaternion& qIn) {
  btQuaternion q = qIn;
  // q and -q are the same rotation; a non-negative w picks the shorter way, so a 350° turn becomes
  // 10° the other way.
  if (q.w() < 0) q = -q;
  const btVector3 v(q.x(), q.y(), q.z());
  const btScalar s = v.length();
  // Near zero the sine of the half angle equals the half angle, so 2v is the result without
  // dividing by zero.
  if (s < btScalar(1e-9)) return v * 2;
  return v * (2 * std::atan2(s, q.w()) / s);
}

MuscleConstraint::MuscleConstraint(btRigidBody& limb, btRigidBody& parent, const btTransform& limbFrame,
                                   const btTransform& parentFrame, const MuscleTarget& target)
    : btTypedConstraint(MAX_CONSTRAINT_TYPE, limb, parent),
      _limbFrame(limbFrame),
      _parentFrame(parentFrame),
      _limbFrameInverse(limbFrame.getRotation().inverse()),
      _parentFrameInverse(parentFrame.getRotation().inverse()),
      _target(target) {
}

void MuscleConstraint::getInfo1(btConstraintInfo1* info) {
  info->m_numConstraintRows = _target.weight > 0 && _target.strength > 0 ? 3 : 0;
  info->nub = 0;
}

void MuscleConstraint::getInfo2(btConstraintInfo2* info) {
  const btScalar w = _target.weight;
  // Object rotations from body rotations: body = object * frame.
  const btQuaternion limb = getRigidBodyA().getOrientation() * _limbFrameInverse;
  const btQuaternion parent = getRigidBodyB().getOrientation() * _parentFrameInverse;
  const btVector3 error = RotationVector((parent * _target.relativeRotation) * limb.inverse());
  // Torque times step time: weight 0.5 and strength 100 at 50 steps per second allow an impulse of
  // 1 N·m·s.
  const btScalar bound = w * _target.strength / info->fps;
  const int skip = info->rowskip;
  for (int i = 0; i < 3; ++i) {
    // J·v = (ω_limb - ω_parent) along the world axis i.
    info->m_J1angularAxis[i * skip + i] = 1;
    info->m_J2angularAxis[i * skip + i] = -1;
    // The speed that closes the weighted error in one step: 0.1 rad at weight 0.5 and 50 steps
    // asks for 2.5 rad/s.
    info->m_constraintError[i * skip] = w * error[i] * info->fps;
    info->m_lowerLimit[i * skip] = -bound;
    info->m_upperLimit[i * skip] = bound;
  }
}

}  // namespace engine
