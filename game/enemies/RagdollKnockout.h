#pragma once
// Muscle settings of a figure knocked into its ragdoll, shared by the enemies and the boss:
// at first only the first muscle (the hips) follows the flying animated body, the rest hang
// free; moments later the hips let go too and the figure is limp.

#include "engine/core/Math.h"

namespace engine {
class PuppetMaster;
}

namespace game {

// First muscle pinned and driven fully, every other one neither; angular limits and internal
// collisions on.
void PinFirstMuscleOnly(engine::PuppetMaster& puppet);
// The first muscle lets go as well.
void ReleaseFirstMuscle(engine::PuppetMaster& puppet);
// Adds `velocity` (m/s, world) to every limb: the limbs leave with the body they hang from.
void AddLimbVelocity(engine::PuppetMaster& puppet, const engine::Vec3& velocity);

}  // namespace game
