/*
 * Keeps the derived data of a mesh in step with its public vertex and index arrays. Callers edit
 * the arrays directly, then MarkChanged refreshes the bounds and raises the version that makes
 * renderers upload again. RecalculateNormals raises the version as well but leaves the bounds
 * alone, since it moves no vertex.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/render/GpuResources.h"

namespace engine {

PLIMSETT_REGISTER_ASSET(Mesh)

namespace {
// Clamps before scaling, so 1.5 gives 255 instead of spilling into the next channel's bits.
uint32_t ToByte(float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

uint32_t PackColor(const Color& c) { return ToByte(c.r) | (ToByte(c.g) << 8) | (ToByte(c.b) << 16) | (ToByte(c.a) << 24); }

Color UnpackColor(uint32_t v) {
  return {(v & 0xff) / 255.0f, ((v >> 8) & 0xff) / 255.0f, ((v >> 16) & 0xff) / 255.0f, ((v >> 24) & 0xff) / 255.0f};
}

namespace {
std::atomic<uint32_t> g_nextMeshSerial{1};
}  // namespace

Mesh::Mesh() : _serial(g_nextMeshSerial++) {}

Mesh::~Mesh() { GpuResources::NotifyMeshDestroyed(this); }

void Mesh::MarkChanged() {
  if (vertices.empty()) {
    _bounds = Aabb{};
  } else {
    _bounds = Aabb{vertices[0].position, vertices[0].position};
    for (const auto& v : vertices) _bounds.Encapsulate(v.position);
  }
  ++_version;
}

void Mesh::MarkChanged(const Aabb& bounds) {
  _bounds = bounds;
  ++_version;
}

void Mesh::RecalculateNormals() {
  for (auto& v : vertices) v.normal = Vec3(0.0f);
  // The cross product grows with the triangle's area, so large triangles weigh more in a shared
  // normal. One or two leftover indices are ignored.
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    auto& a = vertices[indices[i]];
    auto& b = vertices[indices[i + 1]];
    auto& c = vertices[indices[i + 2]];
    // Area-weighted face normal, counter-clockwise front in a left-handed space.
    const Vec3 n = glm::cross(c.position - a.position, b.position - a.position);
    a.normal += n;
    b.normal += n;
    c.normal += n;
  }
  for (auto& v : vertices) {
    const float len = glm::length(v.normal);
    // Vertices without a triangle, or whose face normals cancel out, point up.
    v.normal = len > 1e-12f ? v.normal / len : Vec3(0, 1, 0);
  }
  ++_version;
}

}  // namespace engine
