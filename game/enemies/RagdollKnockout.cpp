/*
 * Sets muscle weights and limb velocities for a knocked-out figure. PinFirstMuscleOnly comes first
 * and ReleaseFirstMuscle later, which need only undo muscle 0 because the others are already at
 * zero.
 */
#include "game/enemies/RagdollKnockout.h"

#include "engine/physics/Rigidbody.h"
#include "engine/ragdoll/PuppetMaster.h"

namespace game {

void PinFirstMuscleOnly(engine::PuppetMaster& puppet) {
  const int n = static_cast<int>(puppet.muscles().size());
  for (int i = 0; i < n; ++i) {
    puppet.SetMusclePinWeight(i, i == 0 ? 1.0f : 0.0f);
    puppet.SetMuscleWeight(i, i == 0 ? 1.0f : 0.0f);
  }
  puppet.SetAngularLimits(true);
  puppet.SetInternalCollisions(true);
}

void ReleaseFirstMuscle(engine::PuppetMaster& puppet) {
  if (puppet.muscles().empty()) return;
  puppet.SetMusclePinWeight(0, 0.0f);
  puppet.SetMuscleWeight(0, 0.0f);
}

void AddLimbVelocity(engine::PuppetMaster& puppet, const engine::Vec3& velocity) {
  // Added to the present velocity, so each limb keeps its own motion; muscles without a body are
  // skipped.
  for (const engine::Muscle& m : puppet.muscles())
    if (engine::Rigidbody* limb = m.rigidbody.get()) limb->SetVelocity(limb->velocity() + velocity);
}

}  // namespace game
