/*
 * Turns a swing direction and the settings into local impulses, with no state kept between calls.
 */
#include "game/enemies/KnockoutForces.h"

#include <algorithm>

namespace game {

engine::Vec3 FatalHitImpulse(const engine::Vec3& hitPoint, float deltaMagnitude, const KnockoutSettings& s) {
  // A misconfigured asset with min > max must not make std::clamp undefined.
  const float lo = std::min(s.enemyMinMagnitude, s.enemyMaxMagnitude);
  const float hi = std::max(s.enemyMinMagnitude, s.enemyMaxMagnitude);
  const float m = std::clamp(deltaMagnitude, lo, hi);
  const float k = s.enemyHitImpulse;
  // With default settings, a swing of (0.6, 0.8) and magnitude 200 give k * m = 500, so the result
  // is (-300, 10, -500): the lift of 400 is capped.
  return {-(k * hitPoint.x * m), std::min(k * hitPoint.y * m, s.enemyHitYMaxValue), -(k * m)};
}

engine::Vec3 NotFatalHitImpulse(const engine::Vec3& hitPoint, const KnockoutSettings& s) {
  const float d = s.enemyDoubleHitMagnitude;
  return {-(d * hitPoint.x), hitPoint.y * d, -d};
}

engine::Vec3 ArmourImpulse(const engine::Vec3& direction, const KnockoutSettings& s) {
  const float c = s.coneHitMagnitude;
  return {-(direction.x * c), direction.y * c, -c};
}

}  // namespace game
