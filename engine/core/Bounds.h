/*
 * Stores a box as centre and half size and derives the corners when asked. Touching counts as
 * inside in both tests, and growing a box rebuilds it from the merged corners.
 */
#pragma once
// An axis-aligned box in world space: collider bounds, culling volumes, area checks.

#include <algorithm>

#include "engine/core/Math.h"

namespace engine {

struct Bounds {
  Vec3 center{0, 0, 0};
  Vec3 extents{0, 0, 0};  // half the size on each axis, >= 0

  Bounds() = default;
  Bounds(const Vec3& centre, const Vec3& size) : center(centre), extents(size * 0.5f) {}
  // Needs lo <= hi on each axis; otherwise the extents turn negative and Contains rejects every
  // point.
  static Bounds FromMinMax(const Vec3& lo, const Vec3& hi) { return Bounds((lo + hi) * 0.5f, hi - lo); }

  Vec3 size() const { return extents * 2.0f; }
  Vec3 min() const { return center - extents; }
  Vec3 max() const { return center + extents; }
  bool Contains(const Vec3& p) const {
    const Vec3 lo = min(), hi = max();
    return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
  }
  bool Intersects(const Bounds& o) const {
    // Boxes with half sizes 1 and 2 and centres 3 apart just touch, which counts.
    const Vec3 d = glm::abs(center - o.center);
    const Vec3 e = extents + o.extents;
    return d.x <= e.x && d.y <= e.y && d.z <= e.z;
  }
  // A default box is the origin point, so growing one keeps the origin inside.
  void Encapsulate(const Vec3& p) { *this = FromMinMax(glm::min(min(), p), glm::max(max(), p)); }
  void Encapsulate(const Bounds& b) { *this = FromMinMax(glm::min(min(), b.min()), glm::max(max(), b.max())); }
  bool operator==(const Bounds&) const = default;
};

}  // namespace engine
