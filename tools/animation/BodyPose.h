#pragma once
// Posing the humanoid of HumanoidLayout.h for clip authoring: a pose names the rotation of
// the torso bones and, per limb, either the rotations of its three bones or a point the hand
// or foot reaches for (two-bone IK, elbows and knees bending as hinges towards a pole).
// Directions: x is the character's right, y up, z forward. Euler angles in degrees: +x
// bows forward (a head looks down), +y turns right, +z tilts to the left.

#include <array>

#include "engine/animation/HumanoidLayout.h"
#include "engine/core/Math.h"

namespace animtool {

using engine::Quat;
using engine::Vec3;

enum Side { LEFT = 0, RIGHT = 1 };

// Space an IK target is given in.
enum class Frame { Character, Hips, Chest, Head };

struct LimbPose {
  bool ik = false;
  Vec3 upper{0, 0, 0};  // Euler, without IK
  Vec3 lower{0, 0, 0};  // Euler, without IK
  Vec3 end{0, 0, 0};    // Euler of the hand or foot, always
  Vec3 target{0, 0, 0};
  Frame frame = Frame::Character;
  Vec3 pole{0, 0, -1};  // where the elbow or knee points, character space

  static LimbPose Fk(const Vec3& upper, const Vec3& lower, const Vec3& end = {0, 0, 0}) {
    LimbPose p;
    p.upper = upper;
    p.lower = lower;
    p.end = end;
    return p;
  }
  static LimbPose Reach(const Vec3& target, Frame frame, const Vec3& pole, const Vec3& end = {0, 0, 0}) {
    LimbPose p;
    p.ik = true;
    p.target = target;
    p.frame = frame;
    p.pole = pole;
    p.end = end;
    return p;
  }
};

struct BodyPose {
  Vec3 hipsOffset{0, 0, 0};  // metres from the rest position
  Vec3 hips{0, 0, 0};
  Vec3 spine{0, 0, 0};
  Vec3 chest{0, 0, 0};
  Vec3 head{0, 0, 0};
  std::array<LimbPose, 2> arm{};
  std::array<LimbPose, 2> leg{};
};

struct SolvedPose {
  std::array<Quat, engine::HUMANOID_BONE_COUNT> local{};
  Vec3 hipsPosition{0, 0, 0};  // local to the character
  std::array<Vec3, engine::HUMANOID_BONE_COUNT> worldPosition{};
  std::array<Quat, engine::HUMANOID_BONE_COUNT> worldRotation{};
};

SolvedPose Solve(const BodyPose& pose);

}  // namespace animtool
