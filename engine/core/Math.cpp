/*
 * Color, rotation and interpolation helpers without shared state. Rotations are built from axis
 * turns or basis vectors, and the stepping functions land exactly on their target instead of
 * overshooting it.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace engine {

// 0xFF8000 gives r = 1, g = 128/255, b = 0.
Color Color::FromHex(unsigned rgb, float alpha) {
  return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, alpha};
}

Color Color::Lerp(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Quat AngleAxis(float degrees, const Vec3& axis) {
  return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

// The rightmost factor acts first, hence roll, pitch, yaw.
Quat QuatFromEuler(const Vec3& e) {
  return AngleAxis(e.y, VEC3_UP) * AngleAxis(e.x, VEC3_RIGHT) * AngleAxis(e.z, VEC3_FORWARD);
}

namespace {
float WrapDegrees(float d) {
  d = std::fmod(d, 360.0f);
  if (d < 0) d += 360.0f;
  // Adding 360 to a tiny negative angle can round to 360 itself; snapping to 0 keeps the result
  // below 360.
  if (d >= 360.0f - 1e-4f) d = 0.0f;
  return d;
}
}  // namespace

Vec3 EulerFromQuat(const Quat& qIn) {
  const glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
  // m[col][row]; rotation = Ry * Rx * Rz.
  const float m12 = m[2][1];
  // Rounding can push the sine slightly past 1, where asin returns NaN.
  const float sx = std::clamp(-m12, -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  if (std::abs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: roll folds into yaw.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return {WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)), WrapDegrees(glm::degrees(z))};
}

Quat LookRotation(const Vec3& forwardIn, const Vec3& upIn) {
  const float len = glm::length(forwardIn);
  if (len < 1e-6f) return Quat(1, 0, 0, 0);
  const Vec3 f = forwardIn / len;
  Vec3 up = upIn;
  // An up vector parallel to forward would make the cross product zero, so another axis stands in:
  // world up, or world forward when looking nearly straight up or down.
  if (std::abs(glm::dot(glm::normalize(up), f)) > 0.9999f) {
    up = std::abs(f.y) < 0.9f ? VEC3_UP : VEC3_FORWARD;
  }
  const Vec3 r = glm::normalize(glm::cross(up, f));
  const Vec3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);
  return glm::normalize(glm::quat_cast(m));
}

float QuatAngle(const Quat& a, const Quat& b) {
  // atan2 of the relative rotation keeps precision for tiny angles, where acos does not.
  const Quat r = glm::inverse(a) * b;
  const float s = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
  // q and -q are the same rotation; the absolute value picks the shorter way, so 350 degrees reads
  // as 10.
  return glm::degrees(2.0f * std::atan2(s, std::abs(r.w)));
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
  const float angle = QuatAngle(from, to);
  // Also keeps the division below away from zero. With 90 degrees to go and a limit of 30, t is
  // 1/3.
  if (angle < 1e-4f) return to;
  const float t = std::min(1.0f, maxDegrees / angle);
  return glm::slerp(from, to, t);
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistance) {
  const Vec3 d = target - current;
  const float dist = glm::length(d);
  if (dist <= maxDistance || dist < 1e-9f) return target;
  return current + d / dist * maxDistance;
}

float MoveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

// Signed shortest turn: from 350 to 10 the difference is -340, which becomes 20.
float DeltaAngle(float current, float target) {
  float d = std::fmod(target - current, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d < -180.0f) d += 360.0f;
  return d;
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Also works with a > b: (10, 0, 2.5) gives 0.75. An empty range gives 0.
float InverseLerp(float a, float b, float v) {
  if (std::abs(b - a) < 1e-12f) return 0.0f;
  return Clamp01((v - a) / (b - a));
}

}  // namespace engine
