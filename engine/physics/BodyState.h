#pragma once
// Simulation side of a Rigidbody while it is in the world (engine-internal header).

#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/BodyPool.h"
#include "engine/physics/PhysicsObject.h"

namespace engine {

class Collider;
class Rigidbody;

struct BodyState {
  BT_DECLARE_ALIGNED_ALLOCATOR();

  Rigidbody* rigidbody = nullptr;
  std::unique_ptr<btRigidBody, BodyPool::Deleter> body;
  std::unique_ptr<btCompoundShape> compound;  // when more than one collider
  PhysicsObject handle;
  // Non-trigger colliders making up the shape, by registration order (compound child order).
  std::vector<Collider*> colliders;
  // Trigger colliders following this body.
  std::vector<Collider*> triggers;
  // Body (centre-of-mass) frame relative to the object's pose: body = object * comFrame.
  btTransform comFrame = btTransform::getIdentity();
  btTransform comFrameInverse = btTransform::getIdentity();
  bool comIsIdentity = true;
  uint64_t stamp = 0;        // transform change stamp after the last sync or write-back
  uint32_t serial = 0;       // registration order
  uint32_t generation = 0;   // grows when comFrame changes: constraints rebuild their frames
  int depth = 0;             // hierarchy depth: parents write back before children
  bool inBulletWorld = false;
  bool dirty = true;         // shape, mass or flags must be rebuilt
  bool needsReAdd = false;   // broadphase filter inputs changed
  bool builtKinematic = false;
  bool activeBeforeStep = false;
  bool written = false;      // pose written to the transform after the last step
  bool hasMovePosition = false;
  bool hasMoveRotation = false;
  Vec3 movePosition{0, 0, 0};
  Quat moveRotation{1, 0, 0, 0};
  // Velocities before the last step (contact relative velocities).
  btVector3 previousLinearVelocity{0, 0, 0};
  btVector3 previousAngularVelocity{0, 0, 0};

  // Object pose from the simulated body pose.
  btTransform ObjectPose() const {
    // Most bodies' centre of mass sits at their object's origin: no product then (it would
    // give the same values).
    return comIsIdentity ? body->getWorldTransform() : body->getWorldTransform() * comFrameInverse;
  }
};

// Here rather than with PhysicsObject: it reads the body's collider list, and contact
// collection calls it for every contact point.
inline Collider* PhysicsObject::ColliderFor(int childIndex) const {
  if (kind != Kind::Body) return collider;
  const auto& list = body->colliders;
  if (list.size() == 1) return list[0];
  if (childIndex >= 0 && static_cast<size_t>(childIndex) < list.size()) return list[static_cast<size_t>(childIndex)];
  return nullptr;
}

}  // namespace engine
