#pragma once
// Builds meshes in code: the engine's primitives and the game's own shapes (furniture,
// weapons, body parts) are made of these pieces. Each Add* appends to the same mesh, so a
// whole prop can be one mesh with vertex colours and draw in one call.
//
// Triangles are counter-clockwise seen from the front. Sizes in metres.

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshBuilder {
 public:
  MeshBuilder();

  // Vertex colour for the vertices added from now on (multiplied with the material colour).
  MeshBuilder& SetColor(const Color& color);
  // Placement of the pieces added from now on (identity by default).
  MeshBuilder& SetTransform(const Mat4& transform);
  MeshBuilder& ResetTransform() { return SetTransform(Mat4(1.0f)); }

  uint32_t AddVertex(const Vec3& position, const Vec3& normal, const Vec2& uv);
  void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
  // Corners counter-clockwise seen from the front.
  void AddQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d);

  // A box with flat faces.
  void AddBox(const Vec3& center, const Vec3& size);
  // A box whose edges and corners are rounded with `radius` (clamped to half the smallest side).
  void AddRoundedBox(const Vec3& center, const Vec3& size, float radius, int cornerSegments = 4);
  void AddSphere(const Vec3& center, float radius, int segments = 24, int rings = 16);
  // A capsule around the segment a-b (the caps' centres).
  void AddCapsule(const Vec3& a, const Vec3& b, float radius, int segments = 20, int capRings = 6);
  // A cylinder from a to b, with flat caps when asked.
  void AddCylinder(const Vec3& a, const Vec3& b, float radius, int segments = 24, bool caps = true);
  // A cone with its base at `base` and its tip at `tip`.
  void AddCone(const Vec3& base, const Vec3& tip, float radius, int segments = 24);
  // A flat rectangle in the XZ plane facing +Y, `subdivisions` quads a side.
  void AddPlane(const Vec3& center, const Vec2& size, int subdivisions = 1);

  size_t vertexCount() const { return _mesh->vertices.size(); }
  // Finishes the mesh (bounds computed); the builder starts a new empty one.
  std::shared_ptr<Mesh> Build(const std::string& name = "Mesh");

 private:
  Vec3 P(const Vec3& p) const { return Vec3(_transform * Vec4(p, 1.0f)); }
  Vec3 N(const Vec3& n) const;

  std::shared_ptr<Mesh> _mesh;
  uint32_t _color = 0xffffffffu;
  Mat4 _transform{1.0f};
  glm::mat3 _normalMatrix{1.0f};
  bool _mirrors = false;  // the transform flips handedness: winding is reversed
};

}  // namespace engine
