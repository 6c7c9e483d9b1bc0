#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

// Result of a ray or sphere cast.
struct RaycastHit {
  Vec3 point{0, 0, 0};   // world space
  Vec3 normal{0, 1, 0};  // surface normal at the point, unit
  float distance = 0;    // metres from the cast's origin along its direction
  Ref<Collider> collider;

  Rigidbody* rigidbody() const;
  Transform* transform() const;
};

}  // namespace engine
