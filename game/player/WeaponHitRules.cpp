/*
 * Normalises a swing, giving zero instead of dividing by a tiny length.
 */
#include "game/player/WeaponHitRules.h"

namespace game {

engine::Vec3 SwingDirection(const engine::Vec3& deltaMouse) {
  const float len = glm::length(deltaMouse);
  if (len <= 1e-5f) return engine::Vec3(0.0f);
  return deltaMouse / len;
}

}  // namespace game
