/*
 * Builds a Bullet box from a centre and full edge lengths. The setters store a value first and
 * then call ShapeChanged, so the physics world is told only once the new data is in place.
 * CreateShape and Volume work from the stored size and the scale passed in, and keep no result.
 */
#include "engine/physics/BoxCollider.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include <algorithm>

#include "engine/data/ComponentRegistry.h"
#include "engine/data/FieldVisitor.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/ShapeLimits.h"

namespace engine {

PLIMSETT_REGISTER_COMPONENT(BoxCollider)

void BoxCollider::SetCenter(const Vec3& center) {
  _center = center;
  ShapeChanged();
}

void BoxCollider::SetSize(const Vec3& size) {
  _size = size;
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const Vec3& lossyScale) const {
  // Bullet wants half extents: an edge of 2 at scale -3 gives |-6| * 0.5 = 3. The lower bound
  // applies per axis, so a flat box keeps some thickness.
  const Vec3 half = glm::max(glm::abs(_size * lossyScale) * 0.5f, Vec3(MIN_SHAPE_SIZE));
  auto box = std::make_unique<btBoxShape>(ToBt(half));
  box->setMargin(ShapeMargin(std::min({half.x, half.y, half.z})));
  return box;
}

float BoxCollider::Volume(const Vec3& lossyScale) const {
  const Vec3 s = glm::abs(_size * lossyScale);
  return s.x * s.y * s.z;
}

void BoxCollider::VisitFields(FieldVisitor& v) {
  Collider::VisitFields(v);
  Vec3 center = _center, size = _size;
  v("center", center);
  v("size", size);
  // One notification covers both fields, and a visitor that changes nothing triggers none.
  if (center != _center || size != _size) {
    _center = center;
    _size = size;
    ShapeChanged();
  }
}

}  // namespace engine
