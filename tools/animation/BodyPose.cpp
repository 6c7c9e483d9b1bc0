/*
 * Turns an authored pose into local rotations and world transforms for the humanoid's bones. Solve
 * places the torso from the hips up, then attaches the limbs, either from given angles or by
 * two-bone IK. Both routes store local rotations in SolvedPose and call Place, which reads the
 * parent's finished world transform, so a parent has to be placed before its children.
 */
#include "tools/animation/BodyPose.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/HumanoidRigBuilder.h"

namespace animtool {

using namespace engine;

namespace {

Vec3 Rest(int bone) { return HUMANOID_BONES[static_cast<size_t>(bone)].restPosition; }

Vec3 Orthonormal(const Vec3& v, const Vec3& against) {
  const Vec3 o = v - against * glm::dot(v, against);
  // Parallel vectors leave nothing to normalise, and the zero vector signals that. Callers can
  // test for a length under 0.5, because the result otherwise has unit length.
  return glm::length(o) > 1e-6f ? glm::normalize(o) : Vec3(0.0f);
}

// The rotation that takes a bone from its rest frame (axis along `restAxis`, hinge along
// `restHinge`) to one along `axis` with its hinge along `hinge`.
Quat FrameRotation(const Vec3& restAxis, const Vec3& restHinge, const Vec3& axis, const Vec3& hinge) {
  const Vec3 a0 = glm::normalize(restAxis);
  const Vec3 h0 = Orthonormal(restHinge, a0);
  // Both frames take the cross product in the same order and so share one handedness, which makes
  // their product a proper rotation. The transpose inverts an orthonormal matrix.
  const glm::mat3 from(a0, h0, glm::cross(h0, a0));
  const Vec3 a1 = glm::normalize(axis);
  Vec3 h1 = Orthonormal(hinge, a1);
  if (glm::length(h1) < 0.5f) h1 = Orthonormal(restHinge, a1);
  const glm::mat3 to(a1, h1, glm::cross(h1, a1));
  return glm::normalize(glm::quat_cast(to * glm::transpose(from)));
}

struct Chain {
  int upper, lower, end;
  float hingeSign;  // elbows bend forward about +x, knees backward about -x
};

constexpr Chain ARMS[2] = {{BONE_UPPER_ARM_L, BONE_LOWER_ARM_L, BONE_HAND_L, 1.0f},
                           {BONE_UPPER_ARM_R, BONE_LOWER_ARM_R, BONE_HAND_R, 1.0f}};
constexpr Chain LEGS[2] = {{BONE_UPPER_LEG_L, BONE_LOWER_LEG_L, BONE_FOOT_L, -1.0f},
                           {BONE_UPPER_LEG_R, BONE_LOWER_LEG_R, BONE_FOOT_R, -1.0f}};

void Place(SolvedPose& s, int bone) {
  const int parent = HUMANOID_BONES[static_cast<size_t>(bone)].parent;
  const Vec3 localPos = bone == BONE_HIPS ? s.hipsPosition : HumanoidRigBuilder::RestLocalPosition(bone);
  if (parent < 0) {
    s.worldPosition[static_cast<size_t>(bone)] = localPos;
    s.worldRotation[static_cast<size_t>(bone)] = s.local[static_cast<size_t>(bone)];
    return;
  }
  const Quat& pr = s.worldRotation[static_cast<size_t>(parent)];
  s.worldPosition[static_cast<size_t>(bone)] = s.worldPosition[static_cast<size_t>(parent)] + pr * localPos;
  s.worldRotation[static_cast<size_t>(bone)] = pr * s.local[static_cast<size_t>(bone)];
}

Vec3 Resolve(const SolvedPose& s, const LimbPose& limb) {
  int bone = -1;
  switch (limb.frame) {
    case Frame::Character: return limb.target;
    case Frame::Hips: bone = BONE_HIPS; break;
    case Frame::Chest: bone = BONE_CHEST; break;
    case Frame::Head: bone = BONE_HEAD; break;
  }
  return s.worldPosition[static_cast<size_t>(bone)] + s.worldRotation[static_cast<size_t>(bone)] * limb.target;
}

void SolveLimb(SolvedPose& s, const Chain& c, const LimbPose& limb) {
  const auto u = static_cast<size_t>(c.upper), l = static_cast<size_t>(c.lower), e = static_cast<size_t>(c.end);
  if (!limb.ik) {
    s.local[u] = QuatFromEuler(limb.upper);
    s.local[l] = QuatFromEuler(limb.lower);
    s.local[e] = QuatFromEuler(limb.end);
    Place(s, c.upper);
    Place(s, c.lower);
    Place(s, c.end);
    return;
  }
  // The joint's position depends on its parent and not on its own rotation, so identity will do
  // until the real rotation is known.
  s.local[u] = Quat(1, 0, 0, 0);
  Place(s, c.upper);
  const Vec3 shoulder = s.worldPosition[u];
  const float a = glm::length(Rest(c.lower) - Rest(c.upper));
  const float b = glm::length(Rest(c.end) - Rest(c.lower));
  const Vec3 target = Resolve(s, limb);
  Vec3 toTarget = target - shoulder;
  // Stopping at 99.9% of the limb's length leaves a slight bend from which the hinge can be
  // computed; the hand stops short on the line to a farther target. The lower limit keeps the
  // division by reach finite.
  const float reach = std::clamp(glm::length(toTarget), 0.05f, (a + b) * 0.999f);
  const Vec3 dir = glm::length(toTarget) > 1e-5f ? glm::normalize(toTarget) : Vec3(0, -1, 0);
  // Law of cosines for the angle at the shoulder or hip. With a = b = 0.3 and reach 0.3, cosA is
  // 0.5: the elbow lies 0.15 along the line and 0.26 towards the pole.
  const float cosA = std::clamp((a * a + reach * reach - b * b) / (2.0f * a * reach), -1.0f, 1.0f);
  Vec3 side = Orthonormal(limb.pole, dir);
  if (glm::length(side) < 0.5f) side = Orthonormal(Vec3(0, 0, -c.hingeSign), dir);
  const Vec3 elbow = shoulder + dir * (a * cosA) + side * (a * std::sqrt(1.0f - cosA * cosA));
  const Vec3 hand = shoulder + dir * reach;
  const Vec3 upperAxis = glm::normalize(elbow - shoulder);
  const Vec3 lowerAxis = glm::normalize(hand - elbow);
  Vec3 hinge = glm::cross(lowerAxis, upperAxis);
  if (glm::length(hinge) < 1e-3f) hinge = glm::cross(upperAxis, limb.pole);
  if (glm::length(hinge) < 1e-3f) hinge = Vec3(c.hingeSign, 0, 0);
  hinge = glm::normalize(hinge);

  const Vec3 restHinge(c.hingeSign, 0, 0);
  const Quat upperWorld = FrameRotation(Rest(c.lower) - Rest(c.upper), restHinge, upperAxis, hinge);
  const Quat lowerWorld = FrameRotation(Rest(c.end) - Rest(c.lower), restHinge, lowerAxis, hinge);
  const int parent = HUMANOID_BONES[u].parent;
  s.local[u] = glm::normalize(glm::inverse(s.worldRotation[static_cast<size_t>(parent)]) * upperWorld);
  // Placed again with its final rotation, because the lower bone's local rotation is taken
  // relative to it.
  Place(s, c.upper);
  s.local[l] = glm::normalize(glm::inverse(s.worldRotation[u]) * lowerWorld);
  Place(s, c.lower);
  s.local[e] = QuatFromEuler(limb.end);
  Place(s, c.end);
}

}  // namespace

SolvedPose Solve(const BodyPose& pose) {
  SolvedPose s;
  for (auto& q : s.local) q = Quat(1, 0, 0, 0);
  s.hipsPosition = Rest(BONE_HIPS) + pose.hipsOffset;
  s.local[BONE_HIPS] = QuatFromEuler(pose.hips);
  s.local[BONE_SPINE] = QuatFromEuler(pose.spine);
  s.local[BONE_CHEST] = QuatFromEuler(pose.chest);
  s.local[BONE_HEAD] = QuatFromEuler(pose.head);
  // IK targets in hips, chest or head space need these world transforms before the limbs are
  // solved.
  for (int b : {BONE_HIPS, BONE_SPINE, BONE_CHEST, BONE_HEAD}) Place(s, b);
  for (int side = 0; side < 2; ++side) {
    SolveLimb(s, ARMS[side], pose.arm[static_cast<size_t>(side)]);
    SolveLimb(s, LEGS[side], pose.leg[static_cast<size_t>(side)]);
  }
  return s;
}

}  // namespace animtool
