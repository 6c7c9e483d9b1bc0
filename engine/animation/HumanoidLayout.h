#pragma once
// The one humanoid skeleton shared by the animated characters and their ragdolls: bone
// names, parents and rest positions. A character 1.8 m tall, feet at the origin, facing +Z,
// arms hanging down. Positions are in the character's space, metres.

#include <array>

#include "engine/core/Math.h"

namespace engine {

struct HumanoidBone {
  const char* name;
  int parent;            // index into HUMANOID_BONES, -1 for the root
  Vec3 restPosition;     // character space, metres
  float radius;          // limb thickness for capsules and meshes, metres
};

enum HumanoidBoneIndex {
  BONE_HIPS, BONE_SPINE, BONE_CHEST, BONE_HEAD,
  BONE_UPPER_ARM_L, BONE_LOWER_ARM_L, BONE_HAND_L,
  BONE_UPPER_ARM_R, BONE_LOWER_ARM_R, BONE_HAND_R,
  BONE_UPPER_LEG_L, BONE_LOWER_LEG_L, BONE_FOOT_L,
  BONE_UPPER_LEG_R, BONE_LOWER_LEG_R, BONE_FOOT_R,
  HUMANOID_BONE_COUNT
};

// Left is -X (the character faces +Z, X is its right).
inline constexpr std::array<HumanoidBone, HUMANOID_BONE_COUNT> HUMANOID_BONES{{
    {"Hips", -1, {0.0f, 1.00f, 0.0f}, 0.15f},
    {"Spine", BONE_HIPS, {0.0f, 1.15f, 0.0f}, 0.14f},
    {"Chest", BONE_SPINE, {0.0f, 1.33f, 0.0f}, 0.17f},
    {"Head", BONE_CHEST, {0.0f, 1.58f, 0.0f}, 0.12f},
    {"UpperArm.L", BONE_CHEST, {-0.22f, 1.46f, 0.0f}, 0.055f},
    {"LowerArm.L", BONE_UPPER_ARM_L, {-0.24f, 1.17f, 0.0f}, 0.045f},
    {"Hand.L", BONE_LOWER_ARM_L, {-0.25f, 0.92f, 0.0f}, 0.045f},
    {"UpperArm.R", BONE_CHEST, {0.22f, 1.46f, 0.0f}, 0.055f},
    {"LowerArm.R", BONE_UPPER_ARM_R, {0.24f, 1.17f, 0.0f}, 0.045f},
    {"Hand.R", BONE_LOWER_ARM_R, {0.25f, 0.92f, 0.0f}, 0.045f},
    {"UpperLeg.L", BONE_HIPS, {-0.10f, 0.95f, 0.0f}, 0.075f},
    {"LowerLeg.L", BONE_UPPER_LEG_L, {-0.10f, 0.52f, 0.0f}, 0.06f},
    {"Foot.L", BONE_LOWER_LEG_L, {-0.10f, 0.08f, 0.0f}, 0.05f},
    {"UpperLeg.R", BONE_HIPS, {0.10f, 0.95f, 0.0f}, 0.075f},
    {"LowerLeg.R", BONE_UPPER_LEG_R, {0.10f, 0.52f, 0.0f}, 0.06f},
    {"Foot.R", BONE_LOWER_LEG_R, {0.10f, 0.08f, 0.0f}, 0.05f},
}};

}  // namespace engine
