/*
 * Builds a Bullet sphere from a local radius and the object's scale; shape and volume share one
 * scaled radius, and a changed centre or radius is reported through ShapeChanged.
 */
#include "engine/physics/SphereCollider.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <cmath>

#include "engine/data/ComponentRegistry.h"
#include "engine/data/FieldVisitor.h"
#include "engine/physics/ShapeLimits.h"

namespace engine {

PLIMSETT_REGISTER_COMPONENT(SphereCollider)

namespace {
float ScaledRadius(float radius, const Vec3& s) {
  // The largest axis wins and signs are dropped, so the result stays a sphere: radius 0.5 with
  // scale (1, -3, 2) gives 1.5.
  const Vec3 a = glm::abs(s);
  return std::max(std::abs(radius) * std::max({a.x, a.y, a.z}), MIN_SHAPE_SIZE);
}
}  // namespace

void SphereCollider::SetCenter(const Vec3& center) {
  _center = center;
  ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
  _radius = radius;
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const Vec3& lossyScale) const {
  return std::make_unique<btSphereShape>(ScaledRadius(_radius, lossyScale));
}

float SphereCollider::Volume(const Vec3& lossyScale) const {
  const float r = ScaledRadius(_radius, lossyScale);
  return 4.0f / 3.0f * 3.14159265f * r * r * r;
}

void SphereCollider::VisitFields(FieldVisitor& v) {
  Collider::VisitFields(v);
  // The visitor works on copies, so ShapeChanged runs only when a visit altered a value.
  Vec3 center = _center;
  float radius = _radius;
  v("center", center);
  v("radius", radius);
  if (center != _center || radius != _radius) {
    _center = center;
    _radius = radius;
    ShapeChanged();
  }
}

}  // namespace engine
