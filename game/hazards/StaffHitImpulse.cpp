/*
 * Computes the impulse of a weapon hit from the player's yaw, the swing and the flattened
 * direction between object and weapon.
 */
#include "game/hazards/StaffHitImpulse.h"

#include <cmath>

namespace game {

engine::Vec3 StaffHitImpulse(const engine::Vec3& h, float dx, float m, float k, float headingDegrees) {
  // fmod keeps the sign, so a negative yaw needs a full turn added: -90 becomes 270 and falls to
  // the last case.
  float heading = std::fmod(headingDegrees, 360.0f);
  if (heading < 0.0f) heading += 360.0f;
  const float up = m * k;
  if (heading >= 315.0f || heading < 45.0f) return {m * dx * k, up, -m * h.z * k};
  if (heading < 135.0f) return {-m * h.x * k, up, -m * dx * k};
  if (heading < 225.0f) return {-m * dx * k, up, -m * h.z * k};
  return {-m * h.x * k, up, m * dx * k};
}

engine::Vec3 HorizontalDirection(const engine::Vec3& from, const engine::Vec3& to) {
  engine::Vec3 d = to - from;
  d.y = 0.0f;
  const float len = glm::length(d);
  return len < 1e-5f ? engine::Vec3(0.0f) : d / len;
}

}  // namespace game
