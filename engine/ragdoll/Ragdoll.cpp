/*
 * Fades the rig-wide pin and muscle weights of the PuppetMaster on the same object to make it limp
 * or animated. A request stores start and end weights, and fixed steps write interpolated values
 * until the time runs out. Impulses bypass the fade and go straight to a limb body, found by name
 * or distance.
 */
#include "engine/ragdoll/Ragdoll.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ragdoll/PuppetMaster.h"
#include "engine/time/Time.h"

namespace engine {

PLIMSETT_REGISTER_COMPONENT(Ragdoll)

PuppetMaster* Ragdoll::puppet() const { return GetComponent<PuppetMaster>(); }

void Ragdoll::BlendTo(float pin, float muscle, float seconds) {
  PuppetMaster* p = puppet();
  if (!p) return;
  _toPin = Clamp01(pin);
  _toMuscle = Clamp01(muscle);
  if (seconds <= 0) {
    // Also cancels a running fade, which would otherwise overwrite these weights on the next fixed
    // step.
    _blendRemaining = 0;
    p->SetPinWeight(_toPin);
    p->SetMuscleWeight(_toMuscle);
    return;
  }
  // Starting from the current weights lets a request interrupt a fade without a jump.
  _fromPin = p->pinWeight();
  _fromMuscle = p->muscleWeight();
  _blendTotal = _blendRemaining = seconds;
}

void Ragdoll::GoLimp(float blendSeconds, float residualMuscleWeight) {
  _limp = true;
  BlendTo(0, residualMuscleWeight, blendSeconds);
  // Weights only drive limbs in Active mode; GoAnimated does not restore the earlier mode.
  if (PuppetMaster* p = puppet(); p && p->mode() != PuppetMaster::Mode::Active) p->SetMode(PuppetMaster::Mode::Active);
}

void Ragdoll::GoAnimated(float blendSeconds) {
  _limp = false;
  BlendTo(1, 1, blendSeconds);
}

void Ragdoll::FixedUpdate() {
  if (_blendRemaining <= 0) return;
  PuppetMaster* p = puppet();
  if (!p) return;
  _blendRemaining = std::max(0.0f, _blendRemaining - Time::deltaTime());
  // Fading 1 to 0 over 0.5 s, a 0.02 s step leaves 0.48: t is 0.04, the weight 0.96.
  const float t = 1.0f - _blendRemaining / _blendTotal;
  p->SetPinWeight(_fromPin + (_toPin - _fromPin) * t);
  p->SetMuscleWeight(_fromMuscle + (_toMuscle - _fromMuscle) * t);
}

Rigidbody* Ragdoll::Limb(const std::string& boneName) const {
  const PuppetMaster* p = puppet();
  if (!p) return nullptr;
  const int i = p->MuscleIndex(boneName);
  return i < 0 ? nullptr : p->muscles()[static_cast<size_t>(i)].rigidbody.get();
}

bool Ragdoll::ApplyImpulse(const std::string& boneName, const Vec3& impulse) {
  Rigidbody* rb = Limb(boneName);
  if (!rb) return false;
  rb->AddForce(impulse, ForceMode::Impulse);
  return true;
}

Rigidbody* Ragdoll::ApplyImpulseAtPoint(const Vec3& impulse, const Vec3& worldPoint) {
  const PuppetMaster* p = puppet();
  if (!p) return nullptr;
  Rigidbody* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (const Muscle& m : p->muscles()) {
    Rigidbody* rb = m.rigidbody.get();
    if (!rb || !rb->isInWorld()) continue;
    const float d = glm::distance(rb->worldCenterOfMass(), worldPoint);
    // On equal distances the earlier muscle wins.
    if (d < bestDistance) {
      bestDistance = d;
      best = rb;
    }
  }
  if (best) best->AddForceAtPosition(impulse, worldPoint, ForceMode::Impulse);
  return best;
}

}  // namespace engine
