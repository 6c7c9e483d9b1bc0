#pragma once
// Axis-aligned box in some space (mesh space or world space), metres: mesh extents and
// culling volumes. (Physics keeps its own centre-and-extents engine::Bounds.)

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace engine {

struct Aabb {
  Vec3 min{0, 0, 0};
  Vec3 max{0, 0, 0};

  Vec3 center() const { return (min + max) * 0.5f; }
  Vec3 extents() const { return (max - min) * 0.5f; }
  Vec3 size() const { return max - min; }
  bool Contains(const Vec3& p) const {
    return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y && p.z <= max.z;
  }
  void Encapsulate(const Vec3& p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
  // The box around this box after `m` (rotation, scale and translation).
  Aabb Transformed(const Mat4& m) const {
    const Vec3 c = Vec3(m * Vec4(center(), 1.0f));
    const Vec3 e = extents();
    Vec3 r{0, 0, 0};
    for (int col = 0; col < 3; ++col)
      for (int row = 0; row < 3; ++row) r[row] += std::fabs(m[col][row]) * e[col];
    return Aabb{c - r, c + r};
  }
  static Aabb FromCenterExtents(const Vec3& c, const Vec3& e) { return Aabb{c - e, c + e}; }
};

}  // namespace engine
