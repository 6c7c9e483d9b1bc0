#pragma once
// Builds the bone hierarchy of HumanoidLayout.h under a character object: one child object
// per bone, named as in the layout ("Hips", "UpperArm.L", ...), parented as in the layout,
// at its rest position with no rotation. The character's own transform is the rig's space:
// feet at its origin, facing its +Z. Animators on the character drive the bones by name;
// ragdolls find their limbs by the same names.

#include <array>
#include <string>

#include "engine/animation/HumanoidLayout.h"

namespace engine {

class Animator;
class GameObject;
class Transform;

struct HumanoidRig {
  std::array<Transform*, HUMANOID_BONE_COUNT> bones{};
  Transform* bone(HumanoidBoneIndex index) const { return bones[static_cast<size_t>(index)]; }
  // True when every bone was found.
  bool complete() const;
};

class HumanoidRigBuilder {
 public:
  // Creates the bones below `character` (asleep when the character is), and returns them.
  static HumanoidRig Build(GameObject& character);
  // As Build, plus an Animator on the character playing the controller at `controllerPath`
  // (content-relative, e.g. "animation/controllers/Enemy.json"); a controller that fails to
  // load is logged and leaves the animator without one.
  static Animator* BuildAnimated(GameObject& character, const std::string& controllerPath, HumanoidRig* rig = nullptr);
  // Finds the bones of a rig already below `character` (a copied prefab); missing ones stay null.
  static HumanoidRig Find(const GameObject& character);
  // A bone's position relative to its parent bone at rest (the hips' relative to the character).
  static Vec3 RestLocalPosition(int bone);
};

}  // namespace engine
