#pragma once
// Triangle geometry on the CPU side. Renderers upload it on first use and again whenever
// `version` changes; particles and trails rewrite a mesh every frame.
//
// Vertex layout is fixed for every shader: position, normal, texture coordinate, colour.
// Particles and trails reuse `normal` for their billboard offset (see their shaders).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/Asset.h"
#include "engine/render/Aabb.h"

namespace engine {

struct MeshVertex {
  Vec3 position{0, 0, 0};
  Vec3 normal{0, 1, 0};
  Vec2 uv{0, 0};           // (0, 0) at the image's top-left
  uint32_t color = 0xffffffffu;  // RGBA8, R in the lowest byte; multiplied with the material
};

// Packs a colour into the vertex colour format.
uint32_t PackColor(const Color& c);
Color UnpackColor(uint32_t rgba);

class Mesh : public AssetBase {
  PLIMSETT_ASSET(Mesh)

 public:
  Mesh();
  ~Mesh() override;
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;  // triangles, counter-clockwise seen from the front

  const std::string& name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  const Aabb& bounds() const { return _bounds; }
  // Call after changing vertices or indices: refreshes bounds and the version.
  void MarkChanged();
  // Changed without a bounds refresh (the caller set them): cheaper for per-frame meshes.
  void MarkChanged(const Aabb& bounds);
  uint64_t version() const { return _version; }
  // Unique per mesh object: renderers sort by it.
  uint32_t serial() const { return _serial; }
  size_t triangleCount() const { return indices.size() / 3; }
  // Written every frame (particles, trails): renderers keep a growable buffer for it.
  bool isDynamic = false;

  // Recomputes smooth normals from the triangles (sharing vertices shares normals).
  void RecalculateNormals();

 private:
  std::string _name;
  Aabb _bounds;
  uint64_t _version = 1;
  uint32_t _serial;
};

}  // namespace engine
