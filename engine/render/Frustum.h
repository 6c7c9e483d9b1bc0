#pragma once
// Six planes of a view volume, taken from a view-projection matrix (GL clip conventions).

#include <array>

#include "engine/core/Math.h"
#include "engine/render/Aabb.h"

namespace engine {

struct Frustum {
  std::array<Vec4, 6> planes{};  // inside where dot(plane.xyz, p) + plane.w >= 0

  static Frustum FromMatrix(const Mat4& viewProj) {
    Frustum f;
    const glm::mat4 m = glm::transpose(viewProj);
    f.planes[0] = m[3] + m[0];
    f.planes[1] = m[3] - m[0];
    f.planes[2] = m[3] + m[1];
    f.planes[3] = m[3] - m[1];
    f.planes[4] = m[3] + m[2];
    f.planes[5] = m[3] - m[2];
    for (auto& p : f.planes) p /= glm::length(Vec3(p));
    return f;
  }

  bool Intersects(const Aabb& b) const {
    for (const auto& p : planes) {
      const Vec3 n(p);
      const Vec3 positive(n.x >= 0 ? b.max.x : b.min.x, n.y >= 0 ? b.max.y : b.min.y, n.z >= 0 ? b.max.z : b.min.z);
      if (glm::dot(n, positive) + p.w < 0.0f) return false;
    }
    return true;
  }
};

}  // namespace engine
