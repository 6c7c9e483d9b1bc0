/*
 * Builds a Bullet capsule along one of the three local axes from a radius and an end-to-end
 * height. Scaled turns these and the object's scale into a world radius and cylinder length, and
 * both CreateShape and Volume go through it, so shape and volume agree. Setters store their value
 * and then report it through ShapeChanged.
 */
#include "engine/physics/CapsuleCollider.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/FieldVisitor.h"
#include "engine/log/Log.h"
#include "engine/physics/ShapeLimits.h"

namespace engine {

PLIMSETT_REGISTER_COMPONENT(CapsuleCollider)

void CapsuleCollider::SetCenter(const Vec3& center) {
  _center = center;
  ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
  _radius = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  _height = height;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
  // The axis later indexes a vector in Scaled, so a value outside 0 to 2 is refused and the old
  // one kept.
  if (axis < X_AXIS || axis > Z_AXIS) {
    Log::Error("CapsuleCollider on '{}': direction must be 0 (X), 1 (Y) or 2 (Z), got {}",
               gameObject() ? gameObject()->path() : std::string("?"), axis);
    return;
  }
  _direction = axis;
  ShapeChanged();
}

void CapsuleCollider::Scaled(const Vec3& lossyScale, float& radius, float& cylinder) const {
  const Vec3 s = glm::abs(lossyScale);
  const float along = s[_direction];
  // The cross-section must stay round, so the larger of the two other scales wins. With direction
  // Y, radius 0.5, height 2 and scale (1, 3, 2), across is 2, the radius 1 and the cylinder 3 * 2
  // - 2 * 1 = 4.
  const float across = std::max(s[(_direction + 1) % 3], s[(_direction + 2) % 3]);
  radius = std::max(std::abs(_radius) * across, MIN_SHAPE_SIZE);
  // Bullet's capsule height excludes the caps; a height below two radii gives 0, which leaves a
  // sphere.
  cylinder = std::max(std::abs(_height) * along - 2.0f * radius, 0.0f);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const Vec3& lossyScale) const {
  float r, cyl;
  Scaled(lossyScale, r, cyl);
  switch (_direction) {
    case X_AXIS: return std::make_unique<btCapsuleShapeX>(r, cyl);
    case Z_AXIS: return std::make_unique<btCapsuleShapeZ>(r, cyl);
    default: return std::make_unique<btCapsuleShape>(r, cyl);
  }
}

float CapsuleCollider::Volume(const Vec3& lossyScale) const {
  float r, cyl;
  Scaled(lossyScale, r, cyl);
  // Cylinder plus the two caps as one sphere, with pi * r * r factored out.
  return 3.14159265f * r * r * (cyl + 4.0f / 3.0f * r);
}

void CapsuleCollider::VisitFields(FieldVisitor& v) {
  Collider::VisitFields(v);
  Vec3 center = _center;
  float radius = _radius, height = _height;
  int direction = _direction;
  v("center", center);
  v("radius", radius);
  v("height", height);
  v("direction", direction);
  // Goes through the setter for its range check; the other fields have none and share one
  // notification.
  if (direction != _direction) SetDirection(direction);
  if (center != _center || radius != _radius || height != _height) {
    _center = center;
    _radius = radius;
    _height = height;
    ShapeChanged();
  }
}

}  // namespace engine
