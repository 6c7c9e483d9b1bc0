#include "engine/physics/PlaneCollider.h"

#include <BulletCollision/CollisionShapes/btStaticPlaneShape.h>

#include "engine/data/ComponentRegistry.h"
#include "engine/data/FieldVisitor.h"

namespace engine {

PLIMSETT_REGISTER_COMPONENT(PlaneCollider)

void PlaneCollider::SetCenter(const Vec3& center) {
  _center = center;
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> PlaneCollider::CreateShape(const Vec3&) const {
  // The collider's frame already has the object's rotation and the centre as its origin.
  return std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), 0.0f);
}

void PlaneCollider::VisitFields(FieldVisitor& v) {
  Collider::VisitFields(v);
  Vec3 center = _center;
  v("center", center);
  if (center != _center) SetCenter(center);
}

}  // namespace engine
