/*
 * Gives Bullet's solver up to six rows for one body: three pull its centre of mass, three turn it,
 * and each group exists only while its weight is above zero. The target is read by reference at
 * every step, so its weights must not change between getInfo1, which counts the rows, and
 * getInfo2, which fills them.
 */
#include "engine/ragdoll/PinConstraint.h"

#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/ragdoll/MuscleConstraint.h"

namespace engine {

// Bullet's constraint types only matter to its debug drawer and serialiser, which never see
// these; the value past the last known type keeps them out of both.
PinConstraint::PinConstraint(btRigidBody& body, const btTransform& bodyFrame, const PinTarget& target)
    : btTypedConstraint(MAX_CONSTRAINT_TYPE, body), _bodyFrame(bodyFrame), _target(target) {}

void PinConstraint::getInfo1(btConstraintInfo1* info) {
  info->m_numConstraintRows = (_target.linearWeight > 0 ? 3 : 0) + (_target.angularWeight > 0 ? 3 : 0);
  info->nub = 0;
}

void PinConstraint::getInfo2(btConstraintInfo2* info) {
  const btRigidBody& body = getRigidBodyA();
  const btTransform target = _target.objectPose * _bodyFrame;
  const int skip = info->rowskip;
  // Runs on through both groups, so the angular rows start at 3 after linear ones and at 0 without
  // them.
  int row = 0;
  if (_target.linearWeight > 0) {
    const btScalar w = _target.linearWeight;
    // A body with zero inverse mass cannot be pushed; mass 0 makes its bound 0 too.
    const btScalar mass = body.getInvMass() > 0 ? 1 / body.getInvMass() : 0;
    // Scales with mass, so heavy and light limbs get the same acceleration: 2 kg at weight 0.5 and
    // 50 steps per second allows 20 N·s.
    const btScalar bound = w * mass * MAX_ACCELERATION / info->fps;
    const btVector3 error = target.getOrigin() - body.getCenterOfMassPosition();
    for (int i = 0; i < 3; ++i, ++row) {
      info->m_J1linearAxis[row * skip + i] = 1;
      info->m_constraintError[row * skip] = w * error[i] * info->fps;
      info->m_lowerLimit[row * skip] = -bound;
      info->m_upperLimit[row * skip] = bound;
    }
  }
  if (_target.angularWeight > 0) {
    const btScalar w = _target.angularWeight;
    // Unlike the linear bound this ignores the body's own mass; with angularStrength 0 the rows
    // can apply no impulse.
    const btScalar bound = w * _target.angularStrength / info->fps;
    const btVector3 error = RotationVector(target.getRotation() * body.getOrientation().inverse());
    for (int i = 0; i < 3; ++i, ++row) {
      info->m_J1angularAxis[row * skip + i] = 1;
      info->m_constraintError[row * skip] = w * error[i] * info->fps;
      info->m_lowerLimit[row * skip] = -bound;
      info->m_upperLimit[row * skip] = bound;
    }
  }
}

}  // namespace engine
