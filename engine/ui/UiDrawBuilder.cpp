#include "engine/ui/UiDrawBuilder.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/MeshEffect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiNode.h"
#include "engine/ui/UiTraversal.h"

namespace engine::ui {

namespace {

Color Mul(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

struct Emit {
  const UiMesh* mesh;
  const Mat4* matrix;
  const VisualTransform* visual;
  const Texture* texture;
  bool alphaTexture;
  Rect clip;
  bool snapGlyphs;
};

void EmitMesh(const Emit& e, UiDrawList& out, Vec2 localOffset, const Color& multiply, bool replaceColor,
              const Color& replacement) {
  const UiMesh& mesh = *e.mesh;
  if (mesh.indices.empty()) return;
  const auto base = static_cast<uint32_t>(out.vertices.size());
  const Mat4& m = *e.matrix;
  // The 2D part of the pose with the press feedback folded in: p' = M p + t.
  const Vec2 s = e.visual->scale, o = e.visual->offset;
  const float a = m[0][0] * s.x, b = m[1][0] * s.x, c = m[0][1] * s.y, d = m[1][1] * s.y;
  const float tx = m[3][0] * s.x + o.x, ty = m[3][1] * s.y + o.y;
  out.vertices.resize(base + mesh.vertices.size());
  UiVertex* dst = out.vertices.data() + base;
  for (const UiVertex& v : mesh.vertices) {
    const Vec2 p = v.position + localOffset;
    dst->position = Vec2(a * p.x + b * p.y + tx, c * p.x + d * p.y + ty);
    dst->uv = v.uv;
    dst->color = replaceColor ? Color(replacement.r, replacement.g, replacement.b, replacement.a * v.color.a * multiply.a)
                              : Mul(v.color, multiply);
    ++dst;
  }
  if (e.snapGlyphs) {
    // Whole-pixel glyph corners keep small text crisp under linear filtering.
    for (size_t i = base; i + 3 < out.vertices.size(); i += 4) {
      const Vec2 p0 = out.vertices[i].position;
      const Vec2 shift(std::round(p0.x) - p0.x, std::round(p0.y) - p0.y);
      for (size_t k = 0; k < 4; ++k) out.vertices[i + k].position += shift;
    }
  }
  out.BeginCommand(e.texture, e.clip, e.alphaTexture);
  const size_t firstIndex = out.indices.size();
  out.indices.resize(firstIndex + mesh.indices.size());
  uint32_t* idx = out.indices.data() + firstIndex;
  for (uint32_t i : mesh.indices) *idx++ = base + i;
  out.commands.back().indexCount += static_cast<uint32_t>(mesh.indices.size());
}

Rect ScreenBounds(const UiMesh& mesh, const Mat4& m, const VisualTransform& visual) {
  const Vec2 corners[4] = {mesh.boundsMin, {mesh.boundsMax.x, mesh.boundsMin.y}, mesh.boundsMax, {mesh.boundsMin.x, mesh.boundsMax.y}};
  Vec2 mn(1e30f), mx(-1e30f);
  for (const Vec2& c : corners) {
    const Vec2 w = visual.Apply(Vec2(m * Vec4(c, 0.0f, 1.0f)));
    mn = glm::min(mn, w);
    mx = glm::max(mx, w);
  }
  return {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y};
}

bool Overlaps(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

}  // namespace

namespace {

// One graphic ready to be written, with what decides where it may go in the list.
struct Pending {
  const UiDrawItem* item;
  const UiMesh* mesh;
  const Mat4* matrix;
  Color multiply;
  Rect bounds;  // screen pixels, effects included
  const Texture* texture;
  bool alphaTexture;
  Rect clip;
  int batch;  // index of its (texture, clip, alpha) combination, by first appearance
  int depth;
  int order;  // position in the walk
};

bool SameBatch(const Pending& a, const Pending& b) {
  return a.texture == b.texture && a.alphaTexture == b.alphaTexture && a.clip == b.clip;
}

}  // namespace

void BuildDrawList(const UiCanvasWalk& walk, UiDrawList& out) {
  out.Clear();
  // Kept between frames so a steady UI allocates nothing.
  static thread_local std::vector<Vec2> offsets;
  static thread_local std::vector<Pending> pending;
  static thread_local std::vector<Pending> batchKeys;
  static thread_local std::vector<uint64_t> drawOrder;
  pending.clear();
  batchKeys.clear();
  drawOrder.clear();

  for (const UiDrawItem& item : walk.items) {
    if (!item.visible) continue;
    if (item.clipped && (item.clip.width <= 0 || item.clip.height <= 0)) continue;  // clipped away entirely
    Graphic& g = *item.graphic;
    Color multiply = Mul(g.vertexColorMultiplier(), g.transitionColor());
    multiply.a *= item.alpha;
    if (multiply.a <= 0.0f) continue;
    const UiMesh& mesh = g.GetMesh(walk.pixelsPerUnit);
    if (mesh.indices.empty()) continue;
    const Mat4& matrix = item.rect->localToWorldMatrix();
    Rect bounds = ScreenBounds(mesh, matrix, item.visual);
    if (item.clipped && !Overlaps(bounds, item.clip)) continue;
    // Effects draw copies a little way off: widen the bounds by the largest offset.
    float reach = 0;
    for (MeshEffect* fx : item.rect->uiNode().effects)
      if (fx->isActiveAndEnabled()) reach = std::max({reach, std::abs(fx->effectDistance.x), std::abs(fx->effectDistance.y)});
    if (reach > 0) {
      const float r = reach * std::max(std::abs(matrix[0][0]) + std::abs(matrix[1][0]), std::abs(matrix[0][1]) + std::abs(matrix[1][1]));
      bounds = Rect{bounds.x - r, bounds.y - r, bounds.width + 2 * r, bounds.height + 2 * r};
    }
    Pending p{&item, &mesh, &matrix, multiply, bounds, g.mainTexture(), g.alphaTexture(),
              item.clipped ? item.clip : Rect{}, 0, 0, static_cast<int>(pending.size())};
    int key = -1;
    for (size_t k = 0; k < batchKeys.size(); ++k)
      if (SameBatch(batchKeys[k], p)) key = static_cast<int>(k);
    if (key < 0) {
      key = static_cast<int>(batchKeys.size());
      batchKeys.push_back(p);
    }
    p.batch = key;
    // Drawn after everything it overlaps: one step later than an overlapped graphic of
    // another batch, at the same step as one of its own (which it then follows in order).
    for (const Pending& q : pending)
      if (Overlaps(q.bounds, p.bounds)) p.depth = std::max(p.depth, q.depth + (q.batch == p.batch ? 0 : 1));
    pending.push_back(p);
  }

  // By depth, then batch, then walk order (graphics of one batch at one depth keep their
  // order), as one packed key per graphic: 20 bits each, far beyond any screen's count.
  for (const Pending& p : pending)
    drawOrder.push_back((static_cast<uint64_t>(p.depth) << 40) | (static_cast<uint64_t>(p.batch) << 20) |
                        static_cast<uint64_t>(p.order));
  std::sort(drawOrder.begin(), drawOrder.end());

  for (uint64_t key : drawOrder) {
    const Pending& p = pending[key & 0xFFFFF];
    const UiDrawItem& item = *p.item;
    const UiMesh& mesh = *p.mesh;
    const Mat4& matrix = *p.matrix;
    const bool axisAligned = matrix[1][0] == 0.0f && matrix[0][1] == 0.0f;
    Emit e{&mesh, &matrix, &item.visual, p.texture, p.alphaTexture, p.clip,
           mesh.glyphQuads && axisAligned && item.visual.identity() && mesh.vertices.size() % 4 == 0};
    for (MeshEffect* fx : item.rect->uiNode().effects) {
      if (!fx->isActiveAndEnabled()) continue;
      offsets.clear();
      fx->Offsets(offsets);
      // Group fades always apply; the graphic's own alpha only when asked.
      const Color alphaSource(1, 1, 1, fx->useGraphicAlpha ? p.multiply.a : item.alpha);
      for (const Vec2& o : offsets) EmitMesh(e, out, o, alphaSource, true, fx->effectColor);
    }
    EmitMesh(e, out, Vec2(0), p.multiply, false, Color());
  }
}

}  // namespace engine::ui
