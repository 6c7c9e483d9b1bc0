#pragma once
// Simulation side of a Collider while it is in the world (engine-internal header).

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include <cstdint>
#include <memory>

#include "engine/core/Math.h"
#include "engine/physics/PhysicsObject.h"

namespace engine {

class Collider;
class Rigidbody;

struct ColliderState {
  BT_DECLARE_ALIGNED_ALLOCATOR();

  enum class Placement : uint8_t {
    Pending,  // waits for the next sync to find its body
    InBody,   // part of its body's shape
    Static,   // own static object
    Trigger,  // own trigger object (following `owner` when set)
    Unusable, // no shape could be made from its data
  };

  Collider* collider = nullptr;
  Placement placement = Placement::Pending;
  std::unique_ptr<btCollisionShape> shape;  // at `shapeScale`
  Vec3 shapeScale{1, 1, 1};
  bool shapeDirty = true;
  Rigidbody* owner = nullptr;  // InBody, or the body a trigger follows
  std::unique_ptr<btCollisionObject> object;  // Static and Trigger
  PhysicsObject handle;
  // Collider frame in the owner's body frame (InBody and following triggers).
  btTransform localFrame = btTransform::getIdentity();
  uint64_t stamp = 0;  // transform change stamp after the last sync
  // A trigger following a body: the body pose its object was last placed from. While the
  // body stays put (asleep, or a kinematic body not moved) the object is not placed again.
  btTransform followedPose = btTransform::getIdentity();
  bool followedKnown = false;
};

}  // namespace engine
