#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
  PLIMSETT_COMPONENT(SphereCollider)

 public:
  const Vec3& center() const { return _center; }  // local space, metres
  void SetCenter(const Vec3& center);
  float radius() const { return _radius; }  // metres, scaled by the largest axis of the scale
  void SetRadius(float radius);

  void VisitFields(FieldVisitor& v) override;
  std::unique_ptr<btCollisionShape> CreateShape(const Vec3& lossyScale) const override;
  Vec3 localCenter() const override { return _center; }
  float Volume(const Vec3& lossyScale) const override;

 private:
  Vec3 _center{0, 0, 0};
  float _radius = 0.5f;
};

}  // namespace engine
