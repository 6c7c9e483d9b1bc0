#pragma once
// An infinite flat ground: the plane through `center` (local space) facing the object's up
// axis (+y), solid below. Cheaper than a box floor of any size, for Bullet and for the
// broadphase alike. A plane is static only: on an object with a Rigidbody (or below one) it
// collides with nothing and says so. It can be a trigger (a zone below the floor).

#include "engine/physics/Collider.h"

namespace engine {

class PlaneCollider : public Collider {
  PLIMSETT_COMPONENT(PlaneCollider)

 public:
  const Vec3& center() const { return _center; }  // local space, metres: a point on the plane
  void SetCenter(const Vec3& center);

  void VisitFields(FieldVisitor& v) override;
  std::unique_ptr<btCollisionShape> CreateShape(const Vec3& lossyScale) const override;
  Vec3 localCenter() const override { return _center; }
  float Volume(const Vec3&) const override { return 0.0f; }
  bool staticOnly() const override { return true; }

 private:
  Vec3 _center{0, 0, 0};
};

}  // namespace engine
