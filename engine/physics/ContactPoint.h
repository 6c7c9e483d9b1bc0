#pragma once

#include "engine/core/Math.h"

namespace engine {

class Collider;

// One point where two colliders touch, as seen by the side receiving the event.
struct ContactPoint {
  Vec3 point{0, 0, 0};   // world space, between the two surfaces
  Vec3 normal{0, 1, 0};  // unit, out of the other collider's surface towards this one
  float separation = 0;  // metres; negative while the surfaces overlap
  float impulse = 0;     // N·s the solver applied along the normal in the last step
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

}  // namespace engine
