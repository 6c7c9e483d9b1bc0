#pragma once
// What a Bullet collision object's user pointer leads to (engine-internal header): which
// components it stands for, and what the pair filter needs without touching the components.

#include <cstdint>

namespace engine {

class Collider;
class Rigidbody;
struct BodyState;

struct PhysicsObject {
  enum class Kind : uint8_t {
    Body,     // a Rigidbody with its non-trigger colliders
    Static,   // a non-trigger collider without a body
    Trigger,  // a trigger collider, following its body if it has one
  };
  Kind kind = Kind::Static;
  bool dynamic = false;        // a simulated (non-kinematic) body
  int layer = 0;               // collision-matrix layer (the body's object for a body)
  uint32_t collisionGroup = 0; // shared non-zero groups never collide
  Rigidbody* rigidbody = nullptr;  // the body, or the body a trigger follows
  BodyState* body = nullptr;       // Body only
  Collider* collider = nullptr;    // Static and Trigger

  // The collider a contact or query hit touched; `childIndex` is Bullet's compound child index.
  // Defined in BodyState.h.
  Collider* ColliderFor(int childIndex) const;
};

}  // namespace engine
