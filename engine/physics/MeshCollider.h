#pragma once
// A convex shape: the hull of a set of points (a chair, a desk, a shard of glass). Concave
// meshes are not simulated; split them into several convex colliders under one body.

#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class MeshCollider : public Collider {
  PLIMSETT_COMPONENT(MeshCollider)

 public:
  // Local space, metres; the hull of these points is the shape.
  const std::vector<Vec3>& points() const { return _points; }
  void SetPoints(std::vector<Vec3> points);

  void VisitFields(FieldVisitor& v) override;
  std::unique_ptr<btCollisionShape> CreateShape(const Vec3& lossyScale) const override;
  // Middle of the points' bounding box: the hull is built around it.
  Vec3 localCenter() const override;
  float Volume(const Vec3& lossyScale) const override;

 private:
  std::vector<Vec3> _points;
};

}  // namespace engine
