#pragma once
// Triangles of one graphic in its element's local space (canvas units, pivot at the origin).

#include <cstdint>
#include <vector>

#include "engine/ui/UiDrawList.h"

namespace engine::ui {

struct UiMesh {
  std::vector<UiVertex> vertices;  // positions local, colours multiplied by the graphic colour later
  std::vector<uint32_t> indices;
  // Set for text: each glyph is one quad, so the drawing can snap quads to whole pixels.
  bool glyphQuads = false;
  // Local bounds of the vertices (culling against masks).
  Vec2 boundsMin{0, 0}, boundsMax{0, 0};

  void ComputeBounds() {
    if (vertices.empty()) {
      boundsMin = boundsMax = Vec2(0);
      return;
    }
    boundsMin = boundsMax = vertices[0].position;
    for (const UiVertex& v : vertices) {
      boundsMin = glm::min(boundsMin, v.position);
      boundsMax = glm::max(boundsMax, v.position);
    }
  }

  void Clear() {
    vertices.clear();
    indices.clear();
  }
  uint32_t AddVertex(Vec2 position, Vec2 uv, const Color& color) {
    vertices.push_back(UiVertex{position, uv, color});
    return static_cast<uint32_t>(vertices.size() - 1);
  }
  void AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
    indices.push_back(a);
    indices.push_back(b);
    indices.push_back(c);
  }
  // Axis-aligned quad from `min` to `max`; uvMin is the texture coordinate at `min`
  // (bottom-left), uvMax at `max` (top-right). Counter-clockwise from the bottom-left.
  void AddQuad(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, const Color& color) {
    const uint32_t a = AddVertex(min, uvMin, color);
    const uint32_t b = AddVertex({max.x, min.y}, {uvMax.x, uvMin.y}, color);
    const uint32_t c = AddVertex(max, uvMax, color);
    const uint32_t d = AddVertex({min.x, max.y}, {uvMin.x, uvMax.y}, color);
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
  }
};

}  // namespace engine::ui
