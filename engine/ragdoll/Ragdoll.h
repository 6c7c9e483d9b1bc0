#pragma once
// Everyday control of a puppet: go limp (a knock-out), come back to the animation (getting
// up), and knock a limb about. Lives on the puppet's object next to its PuppetMaster.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class PuppetMaster;
class Rigidbody;

class Ragdoll : public Component {
  PLIMSETT_COMPONENT(Ragdoll)

 public:
  PuppetMaster* puppet() const;

  // Pins and muscles fade to 0 (muscles to `residualMuscleWeight`) over `blendSeconds`
  // (scaled time; 0 = at once).
  void GoLimp(float blendSeconds = 0.0f, float residualMuscleWeight = 0.0f);
  // Pins and muscles return to 1 over `blendSeconds`.
  void GoAnimated(float blendSeconds = 0.0f);
  bool isLimp() const { return _limp; }
  bool isBlending() const { return _blendRemaining > 0; }

  // The limb body following the bone of that name (or muscle name), or null.
  Rigidbody* Limb(const std::string& boneName) const;
  // N·s at the limb's centre of mass; false when there is no such limb.
  bool ApplyImpulse(const std::string& boneName, const Vec3& impulse);
  // N·s at a world point, on the limb whose centre of mass is nearest to it.
  Rigidbody* ApplyImpulseAtPoint(const Vec3& impulse, const Vec3& worldPoint);

  void FixedUpdate() override;

 private:
  void BlendTo(float pin, float muscle, float seconds);

  bool _limp = false;
  float _fromPin = 1, _fromMuscle = 1, _toPin = 1, _toMuscle = 1;
  float _blendTotal = 0, _blendRemaining = 0;
};

}  // namespace engine
