/*
 * Declares a box-shaped collider whose data is a centre and a size, both in the object's local
 * space before scaling.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
  PLIMSETT_COMPONENT(BoxCollider)

 public:
  const Vec3& center() const { return _center; }  // local space, metres
  void SetCenter(const Vec3& center);
  const Vec3& size() const { return _size; }  // local space, metres, full edge lengths
  void SetSize(const Vec3& size);

  void VisitFields(FieldVisitor& v) override;
  std::unique_ptr<btCollisionShape> CreateShape(const Vec3& lossyScale) const override;
  // CreateShape leaves the centre out of the shape, so whoever places the shape must add this
  // offset.
  Vec3 localCenter() const override { return _center; }
  float Volume(const Vec3& lossyScale) const override;

 private:
  Vec3 _center{0, 0, 0};
  Vec3 _size{1, 1, 1};
};

}  // namespace engine
