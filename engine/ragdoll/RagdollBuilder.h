#pragma once
// Builds puppets: a humanoid ragdoll for a skeleton laid out as HumanoidLayout, and a chain of
// bodies (a floppy weapon) hanging from an anchor. Both are PuppetMasters, so pins, muscles
// and mapping work the same way for either.

#include <string>

#include "engine/core/Math.h"

namespace engine {

class PuppetMaster;
class Transform;

struct RagdollSettings {
  float totalMass = 70.0f;  // kg, shared among the limbs like a person's
  int layer = 0;            // layer of the limb objects
  bool internalCollisions = false;
  float muscleStrength = 500.0f;  // N·m at muscle weight 1
  bool continuousCollision = false;  // for rigs that get thrown hard into thin walls
};

struct ChainSettings {
  int linkCount = 6;             // [2, 32]
  float linkLength = 0.15f;      // metres
  float radius = 0.04f;          // metres
  float totalMass = 1.5f;        // kg
  float stiffness = 0.35f;       // [0, 1]: share of the way back to straight per step; 1 is rigid
  float swingLimit = 45.0f;      // degrees a link may bend from the previous one
  float twistLimit = 15.0f;      // degrees
  Vec3 direction{0, 1, 0};       // along which the chain extends, in the anchor's space
  int layer = 0;
};

class RagdollBuilder {
 public:
  // Twelve limbs (hips, spine, chest, head, upper and lower arms and legs; hands and feet
  // ride on the lower limbs) joined with angular limits, under a new puppet object (a child
  // of `puppetParent`, or a scene root). Returns null, with an error naming the missing
  // bones, when the skeleton lacks some.
  static PuppetMaster* BuildHumanoid(Transform& skeletonRoot, const RagdollSettings& settings = {},
                                     Transform* puppetParent = nullptr);
  // Link bones under `anchor` (the animated side, e.g. a hand) and their bodies; the first
  // link is pinned to the anchor, the rest swing.
  static PuppetMaster* BuildChain(Transform& anchor, const ChainSettings& settings = {},
                                  Transform* puppetParent = nullptr, const std::string& name = "Chain");
};

}  // namespace engine
