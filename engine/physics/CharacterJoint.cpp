/*
 * Joins two bodies, or a body and the world, at a point with a six-degree-of-freedom Bullet
 * constraint whose translation is locked and whose rotation is limited. Limits are kept in degrees
 * and converted to radians when handed to Bullet. BuildConstraint applies the stored limits to a
 * new constraint, while the limit setters store theirs and call ApplyLimits to update a live one
 * in place. A new swing axis goes through Reconfigure instead, since ApplyLimits does not read it.
 */
#include "engine/physics/CharacterJoint.h"

#include <btBulletDynamicsCommon.h>
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include <algorithm>

#include "engine/data/ComponentRegistry.h"
#include "engine/data/FieldVisitor.h"
#include "engine/physics/BulletMath.h"

namespace engine {

PLIMSETT_REGISTER_COMPONENT(CharacterJoint)

namespace {
// Share of a joint-limit or separation error corrected per step, (0, 1].
constexpr float JOINT_STOP_ERP = 0.8f;
}  // namespace

void CharacterJoint::SetSwingAxis(const Vec3& axis) {
  // A near-zero vector gives no direction to build a frame from, so the previous axis stays.
  if (glm::length(axis) < 1e-6f) return;
  _swingAxis = axis;
  Reconfigure();
}

void CharacterJoint::SetTwistLimits(float low, float high) {
  // Sorted before clamping, so the arguments may come in either order: (70, -200) is stored as low
  // -180, high 70.
  _lowTwistLimit = std::clamp(std::min(low, high), -180.0f, 180.0f);
  _highTwistLimit = std::clamp(std::max(low, high), -180.0f, 180.0f);
  ApplyLimits();
}

void CharacterJoint::SetSwingLimits(float swing1, float swing2) {
  // Swing 1 is the middle angle of the XYZ order, which degenerates at 90 degrees, hence the
  // tighter cap than for swing 2.
  _swing1Limit = std::clamp(swing1, 0.0f, MAX_SWING1);
  _swing2Limit = std::clamp(swing2, 0.0f, 180.0f);
  ApplyLimits();
}

void CharacterJoint::SetLimitsEnabled(bool enabled) {
  if (enabled == _limitsEnabled) return;
  _limitsEnabled = enabled;
  ApplyLimits();
}

void CharacterJoint::ApplyLimits() {
  auto* c = static_cast<btGeneric6DofSpring2Constraint*>(constraint());
  // Without a live constraint the stored values are enough: BuildConstraint reads them later.
  if (!c) return;
  if (_limitsEnabled) {
    // Components are twist, swing 1, swing 2. Each swing is symmetric: a limit of 40 allows -40 to
    // 40 degrees.
    c->setAngularLowerLimit(btVector3(glm::radians(_lowTwistLimit), -glm::radians(_swing1Limit), -glm::radians(_swing2Limit)));
    c->setAngularUpperLimit(btVector3(glm::radians(_highTwistLimit), glm::radians(_swing1Limit), glm::radians(_swing2Limit)));
  } else {
    // Lower above upper: free.
    c->setAngularLowerLimit(btVector3(1, 1, 1));
    c->setAngularUpperLimit(btVector3(-1, -1, -1));
  }
  // Sleeping bodies are not solved, so without waking them new limits would have no effect until
  // something else did.
  c->getRigidBodyA().activate(true);
  c->getRigidBodyB().activate(true);
}

std::unique_ptr<btTypedConstraint> CharacterJoint::BuildConstraint(btRigidBody& a, btRigidBody* b,
                                                                   const btTransform& objectToBodyA,
                                                                   const btTransform& objectToBodyB) {
  btTransform inThis, inConnected;
  JointFrames(inThis, inConnected);
  // The joint frames are in object space, but Bullet wants them relative to each centre of mass;
  // the right-hand transform applies first.
  const btTransform frameThis = objectToBodyA * inThis;
  const btTransform frameConnected = objectToBodyB * inConnected;
  // Bullet measures its body A's rotation relative to its body B: this body is A, so the
  // limits read as this body's motion relative to the connected one (or the world).
  auto c = std::make_unique<btGeneric6DofSpring2Constraint>(a, b ? *b : btTypedConstraint::getFixedBody(), frameThis,
                                                            frameConnected, RO_XYZ);
  // Equal lower and upper limits lock an axis, so the two frame origins are held together.
  c->setLinearLowerLimit(btVector3(0, 0, 0));
  c->setLinearUpperLimit(btVector3(0, 0, 0));
  // Firm stops: Bullet's default closes a fifth of a violation per step, too soft for limbs.
  for (int axis = 0; axis < 6; ++axis) c->setParam(BT_CONSTRAINT_STOP_ERP, JOINT_STOP_ERP, axis);
  std::unique_ptr<btTypedConstraint> out = std::move(c);
  // ApplyLimits reads constraint(), which is not set yet: apply directly.
  auto* six = static_cast<btGeneric6DofSpring2Constraint*>(out.get());
  // Must stay in step with ApplyLimits, or a rebuilt joint would behave differently from one
  // updated in place.
  if (_limitsEnabled) {
    six->setAngularLowerLimit(btVector3(glm::radians(_lowTwistLimit), -glm::radians(_swing1Limit), -glm::radians(_swing2Limit)));
    six->setAngularUpperLimit(btVector3(glm::radians(_highTwistLimit), glm::radians(_swing1Limit), glm::radians(_swing2Limit)));
  } else {
    six->setAngularLowerLimit(btVector3(1, 1, 1));
    six->setAngularUpperLimit(btVector3(-1, -1, -1));
  }
  return out;
}

void CharacterJoint::VisitFields(FieldVisitor& v) {
  Joint::VisitFields(v);
  Vec3 swing = _swingAxis;
  float low = _lowTwistLimit, high = _highTwistLimit, s1 = _swing1Limit, s2 = _swing2Limit;
  bool limits = _limitsEnabled;
  v("swingAxis", swing);
  v("lowTwistLimit", low);
  v("highTwistLimit", high);
  v("swing1Limit", s1);
  v("swing2Limit", s2);
  v("limitsEnabled", limits);
  if (swing != _swingAxis) SetSwingAxis(swing);
  // Both limits go in one call so that the setter can order them as a pair.
  if (low != _lowTwistLimit || high != _highTwistLimit) SetTwistLimits(low, high);
  if (s1 != _swing1Limit || s2 != _swing2Limit) SetSwingLimits(s1, s2);
  if (limits != _limitsEnabled) SetLimitsEnabled(limits);
}

}  // namespace engine
