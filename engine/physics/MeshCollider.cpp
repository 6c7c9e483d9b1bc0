/*
 * Builds a convex Bullet hull from a point list and answers the size questions the physics world
 * asks about it. The hull is centred on the middle of the points' bounding box, which PhysicsWorld
 * uses as the origin of the collider's frame.
 */
#include "engine/physics/MeshCollider.h"

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>

#include <algorithm>

#include "engine/data/ComponentRegistry.h"
#include "engine/data/FieldVisitor.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/ShapeLimits.h"

namespace engine {

PLIMSETT_REGISTER_COMPONENT(MeshCollider)

namespace {
void Extent(const std::vector<Vec3>& pts, Vec3& lo, Vec3& hi) {
  // No points give a zero box, so the centre is still defined.
  lo = hi = pts.empty() ? Vec3(0) : pts[0];
  for (const Vec3& p : pts) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
}
}  // namespace

void MeshCollider::SetPoints(std::vector<Vec3> points) {
  _points = std::move(points);
  ShapeChanged();
}

Vec3 MeshCollider::localCenter() const {
  Vec3 lo, hi;
  Extent(_points, lo, hi);
  return (lo + hi) * 0.5f;
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(const Vec3& lossyScale) const {
  // A null shape makes PhysicsWorld mark the collider unusable and log it.
  if (_points.empty()) return nullptr;
  const Vec3 centre = localCenter();
  auto hull = std::make_unique<btConvexHullShape>();
  // Passing false puts off the bounds update, which recalcLocalAabb then does once for the whole
  // hull.
  for (const Vec3& p : _points) hull->addPoint(ToBt((p - centre) * lossyScale), false);
  hull->optimizeConvexHull();
  hull->setMargin(HULL_MARGIN);
  hull->recalcLocalAabb();
  return hull;
}

float MeshCollider::Volume(const Vec3& lossyScale) const {
  Vec3 lo, hi;
  Extent(_points, lo, hi);
  // Clamping keeps a flat point set from having no volume, and so no share of the body's mass.
  const Vec3 s = glm::max(glm::abs((hi - lo) * lossyScale), Vec3(MIN_SHAPE_SIZE));
  // A hull fills roughly half its bounding box.
  return 0.5f * s.x * s.y * s.z;
}

void MeshCollider::VisitFields(FieldVisitor& v) {
  Collider::VisitFields(v);
  std::vector<Vec3> points = _points;
  v("points", points);
  if (points != _points) SetPoints(std::move(points));
}

}  // namespace engine
