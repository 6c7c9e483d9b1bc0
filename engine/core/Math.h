#pragma once
// Math vocabulary of the engine. Coordinates: X right, Y up, Z forward (a left-handed view
// of the world, as in most game editors). Angles in the API are degrees unless a name says
// otherwise. Euler angles are applied roll (Z), then pitch (X), then yaw (Y).

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// Linear RGBA in [0, 1].
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  static Color FromHex(unsigned rgb, float alpha = 1.0f);
  static Color Lerp(const Color& a, const Color& b, float t);
  bool operator==(const Color&) const = default;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
  Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool operator==(const Rect&) const = default;
};

inline constexpr Vec3 VEC3_FORWARD{0, 0, 1};
inline constexpr Vec3 VEC3_UP{0, 1, 0};
inline constexpr Vec3 VEC3_RIGHT{1, 0, 0};

// Quaternion from Euler angles in degrees (roll Z, then pitch X, then yaw Y).
Quat QuatFromEuler(const Vec3& eulerDegrees);
// Euler angles in degrees, each in [0, 360), of a rotation.
Vec3 EulerFromQuat(const Quat& q);
// Rotation whose forward (+Z) points along `forward` with +Y as close to `up` as possible.
Quat LookRotation(const Vec3& forward, const Vec3& up = VEC3_UP);
Quat AngleAxis(float degrees, const Vec3& axis);
// Smallest angle in degrees between two rotations.
float QuatAngle(const Quat& a, const Quat& b);
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistance);
float MoveTowards(float current, float target, float maxDelta);
float DeltaAngle(float currentDegrees, float targetDegrees);
float Clamp01(float v);
float InverseLerp(float a, float b, float v);

}  // namespace engine
