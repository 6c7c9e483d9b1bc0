/*
 * Maps an angle to a multiplier by testing ranges in order: -30 becomes 330, giving x2 and label
 * 4.
 */
#include "game/ui/MultiplierZones.h"

#include <cmath>

namespace game {

MultiplierZone ZoneAt(float degrees) {
  float a = std::fmod(degrees, 360.0f);
  if (a < 0.0f) a += 360.0f;
  if (a <= 5.0f || a > 355.0f) return {5, 2};
  if (a < 20.0f) return {3, 1};
  if (a <= 180.0f) return {2, 0};
  if (a <= 340.0f) return {2, 4};
  return {3, 3};
}

}  // namespace game
