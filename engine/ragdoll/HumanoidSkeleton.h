#pragma once
// A bone hierarchy in the rest pose of the shared humanoid layout, for characters assembled in
// code and for tests: one object per bone, named as in HUMANOID_BONES, nested by parent.

#include <array>
#include <string>

#include "engine/animation/HumanoidLayout.h"

namespace engine {

class Transform;

struct HumanoidSkeleton {
  Transform* root = nullptr;  // the character's root: feet at its origin, facing its +Z
  std::array<Transform*, HUMANOID_BONE_COUNT> bones{};

  // Builds under `parent` (a scene root when null).
  static HumanoidSkeleton Create(const std::string& name = "Character", Transform* parent = nullptr);
  // Finds the bones by name below (and including) `root`; missing ones stay null.
  static HumanoidSkeleton Find(Transform& root);
  bool complete() const;
};

}  // namespace engine
