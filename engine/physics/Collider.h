#pragma once
// Base of the shapes that collide. A collider moves with the Rigidbody on its object or the
// nearest one above it (one compound body per Rigidbody); without one it is static. A trigger
// collider does not push anything but reports OnTriggerEnter / Stay / Exit; it needs a body on
// one side of the pair (a kinematic one is enough).

#include <cstdint>
#include <memory>

#include "engine/core/Bounds.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class btCollisionShape;

namespace engine {

struct ColliderState;
class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
 public:
  ~Collider() override;

  bool isTrigger() const { return _isTrigger; }
  void SetIsTrigger(bool trigger);
  // [0, ∞): Coulomb friction; two colliders combine by averaging.
  float friction() const { return _friction; }
  void SetFriction(float friction);
  // [0, 1]: share of the closing speed kept after an impact; combined by averaging.
  float bounciness() const { return _bounciness; }
  void SetBounciness(float bounciness);

  // The body this collider moves with; null when static or not in the world.
  Rigidbody* attachedRigidbody() const;
  // World-space box around the collider (empty at its centre while not in the world).
  Bounds bounds() const;
  bool isInWorld() const { return _state != nullptr; }
  // Order in which the collider first joined the physics world (0 = never); contact events
  // and query results follow it.
  uint32_t serial() const { return _serial; }

  void VisitFields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Shape in the collider's own frame (its object's rotation, its centre as origin) with the
  // object's world scale applied; null when the data describe no usable shape.
  virtual std::unique_ptr<btCollisionShape> CreateShape(const Vec3& lossyScale) const = 0;
  // Centre of the shape in the object's local (unscaled) space.
  virtual Vec3 localCenter() const = 0;
  // m³ at the given scale; shares the body's mass among its colliders.
  virtual float Volume(const Vec3& lossyScale) const = 0;
  // Resistance to rolling (Bullet's rolling friction); 0 lets the shape roll freely.
  virtual float rollingResistance() const { return 0.0f; }
  // Shapes that cannot move (an infinite plane): refused as part of a body.
  virtual bool staticOnly() const { return false; }

 protected:
  Collider();
  // Derived setters call this after changing the shape's data.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  friend class ContactTracker;
  bool _isTrigger = false;
  float _friction = 0.6f;
  float _bounciness = 0.0f;
  std::unique_ptr<ColliderState> _state;
  PhysicsWorld* _world = nullptr;
  uint32_t _serial = 0;  // registration order in the physics world; orders contact events
};

}  // namespace engine
