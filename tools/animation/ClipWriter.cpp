/*
 * Turns a clip recipe into JSON text and makes mirror images of poses. WriteClip solves the key
 * poses first, then goes bone by bone and writes a track where some key leaves the rest pose, so
 * the file holds joint rotations and hips positions but no IK targets. Solved poses and recipe
 * keys share one index, which pairs a rotation with its time.
 */
#include <fmt/format.h>

#include <cmath>

#include "engine/animation/HumanoidLayout.h"
#include "tools/animation/ClipRecipe.h"

namespace animtool {

using namespace engine;

namespace {

// Rounding in double removes the tail of a widened float: 0.66f with 4 decimals prints as 0.66,
// because fmt writes the shortest text that reads back as the same double.
std::string Number(double v, int decimals) {
  const double scale = std::pow(10.0, decimals);
  double r = std::round(v * scale) / scale;
  if (r == 0.0) r = 0.0;  // no "-0"
  return fmt::format("{}", r);
}

std::string Vec(const Vec3& v, int decimals) {
  return "[" + Number(v.x, decimals) + ", " + Number(v.y, decimals) + ", " + Number(v.z, decimals) + "]";
}

// Euler angles in (-180, 180] for reading; the engine turns them back into the same rotation.
Vec3 ReadableEuler(const Quat& q) {
  // One turn is taken off a component above 180, so 350 becomes -10 while 180 stays as it is.
  Vec3 e = EulerFromQuat(q);
  for (int i = 0; i < 3; ++i)
    if (e[i] > 180.0f) e[i] -= 360.0f;
  return e;
}

std::string Quoted(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

}  // namespace

BodyPose Mirror(const BodyPose& p) {
  // Reflection in the plane x = 0 keeps a turn about x and reverses turns about y and z; points
  // just change the sign of x. Mirroring twice gives the original pose.
  auto euler = [](const Vec3& e) { return Vec3(e.x, -e.y, -e.z); };
  auto point = [](const Vec3& v) { return Vec3(-v.x, v.y, v.z); };
  auto limb = [&](const LimbPose& l) {
    LimbPose m = l;
    m.upper = euler(l.upper);
    m.lower = euler(l.lower);
    m.end = euler(l.end);
    m.target = point(l.target);
    m.pole = point(l.pole);
    return m;
  };
  BodyPose m = p;
  m.hipsOffset = point(p.hipsOffset);
  m.hips = euler(p.hips);
  m.spine = euler(p.spine);
  m.chest = euler(p.chest);
  m.head = euler(p.head);
  // The sides are read from p, since m is being overwritten. IK frames need no change, as they
  // belong to the character or to bones on the body's centre line.
  m.arm = {limb(p.arm[RIGHT]), limb(p.arm[LEFT])};
  m.leg = {limb(p.leg[RIGHT]), limb(p.leg[LEFT])};
  return m;
}

std::string WriteClip(const ClipRecipe& recipe) {
  std::vector<SolvedPose> solved;
  for (const KeyPose& k : recipe.keys) solved.push_back(Solve(k.pose));

  std::string out = "{\n";
  out += "  \"type\": \"AnimationClip\",\n";
  if (!recipe.description.empty()) out += "  \"description\": " + Quoted(recipe.description) + ",\n";
  out += "  \"length\": " + Number(recipe.length, 4) + ",\n";
  out += std::string("  \"loop\": ") + (recipe.loop ? "true" : "false") + ",\n";
  out += "  \"interpolation\": \"Smooth\",\n";
  out += "  \"tracks\": [";
  bool firstTrack = true;
  for (int bone = 0; bone < HUMANOID_BONE_COUNT; ++bone) {
    bool rotates = false, moves = false;
    for (size_t k = 0; k < solved.size(); ++k) {
      rotates |= QuatAngle(solved[k].local[static_cast<size_t>(bone)], Quat(1, 0, 0, 0)) > 0.05f;
      // Hips movement is judged by the authored offset, because the solved position includes the
      // rest height and is not zero at rest.
      if (bone == BONE_HIPS) moves |= glm::length(recipe.keys[k].pose.hipsOffset) > 1e-4f;
    }
    if (!rotates && !moves) continue;  // at rest throughout: the animator leaves it at rest
    out += firstTrack ? "\n" : ",\n";
    firstTrack = false;
    out += "    {\"bone\": " + Quoted(HUMANOID_BONES[static_cast<size_t>(bone)].name);
    if (moves) {
      out += ",\n     \"position\": [";
      for (size_t k = 0; k < solved.size(); ++k)
        out += (k ? ", " : "") + std::string("{\"t\": ") + Number(recipe.keys[k].time, 4) +
               ", \"v\": " + Vec(solved[k].hipsPosition, 4) + "}";
      out += "]";
    }
    if (rotates) {
      out += ",\n     \"rotation\": [";
      for (size_t k = 0; k < solved.size(); ++k)
        out += (k ? ",\n                  " : "") + std::string("{\"t\": ") + Number(recipe.keys[k].time, 4) +
               ", \"v\": " + Vec(ReadableEuler(solved[k].local[static_cast<size_t>(bone)]), 2) + "}";
      out += "]";
    }
    out += "}";
  }
  out += "\n  ],\n";
  out += "  \"events\": [";
  for (size_t i = 0; i < recipe.events.size(); ++i) {
    const AnimationEvent& e = recipe.events[i];
    out += (i ? ",\n    " : "\n    ") + std::string("{\"t\": ") + Number(e.t, 4) + ", \"function\": " + Quoted(e.function) + "}";
  }
  out += recipe.events.empty() ? "]\n" : "\n  ]\n";
  out += "}\n";
  return out;
}

}  // namespace animtool
