#pragma once
// A ball joint with angular limits, for limbs: twist about the axis between a low and a high
// limit, swing about the swing axis (swing 1) and about the axis normal to both (swing 2)
// within symmetric limits. Angles in degrees; swing 1 stays below 90.

#include "engine/physics/Joint.h"

namespace engine {

class CharacterJoint : public Joint {
  PLIMSETT_COMPONENT(CharacterJoint)

 public:
  static constexpr float MAX_SWING1 = 85.0f;  // degrees

  const Vec3& swingAxis() const { return _swingAxis; }  // local space
  void SetSwingAxis(const Vec3& axis);
  float lowTwistLimit() const { return _lowTwistLimit; }  // degrees, [-180, high]
  float highTwistLimit() const { return _highTwistLimit; }  // degrees, [low, 180]
  void SetTwistLimits(float lowDegrees, float highDegrees);
  float swing1Limit() const { return _swing1Limit; }  // degrees, [0, 85]
  float swing2Limit() const { return _swing2Limit; }  // degrees, [0, 180]
  void SetSwingLimits(float swing1Degrees, float swing2Degrees);
  // Off: the joint still holds the bodies together but lets them turn freely.
  bool limitsEnabled() const { return _limitsEnabled; }
  void SetLimitsEnabled(bool enabled);

  void VisitFields(FieldVisitor& v) override;
  std::unique_ptr<btTypedConstraint> BuildConstraint(btRigidBody& a, btRigidBody* b, const btTransform& objectToBodyA,
                                                     const btTransform& objectToBodyB) override;

 protected:
  Vec3 secondaryAxis() const override { return _swingAxis; }

 private:
  void ApplyLimits();

  Vec3 _swingAxis{0, 1, 0};
  float _lowTwistLimit = -20.0f;
  float _highTwistLimit = 70.0f;
  float _swing1Limit = 40.0f;
  float _swing2Limit = 40.0f;
  bool _limitsEnabled = true;
};

}  // namespace engine
