/*
 * Records where an object has been and draws the path as a strip of quads. LateUpdate ages, drops
 * and adds points through Advance; PrepareForRender copies them, adds the current position as the
 * head and builds two vertices per point; CollectDraws then submits the result. _points holds the
 * lasting record, while _drawPoints is rebuilt by each PrepareForRender and decides whether there
 * is anything to draw.
 */
#include "engine/fx/TrailRenderer.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/render/DrawCollector.h"
#include "engine/time/Time.h"

namespace engine {

PLIMSETT_REGISTER_COMPONENT(TrailRenderer)

namespace {
const std::shared_ptr<Material>& DefaultTrailMaterial() {
  static const std::shared_ptr<Material> m = std::make_shared<Material>("Trail");
  return m;
}
}  // namespace

TrailRenderer::TrailRenderer() : _mesh(std::make_shared<Mesh>()) {
  castShadows = false;
  receiveShadows = false;
  _mesh->isDynamic = true;
  _mesh->SetName("Trail");
  _material = AssetRef<Material>(DefaultTrailMaterial());
}

// Clones the current material on first use, keeping its asset path, so changes stay with this
// trail. SetSharedMaterial makes the next call clone again.
Material* TrailRenderer::material() {
  if (!_instanced) {
    const Material* from = _material ? _material.get() : DefaultTrailMaterial().get();
    _material.Set(from->Clone(), _material.path());
    _instanced = true;
  }
  return _material.get();
}

void TrailRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  _instanced = false;
  _material = AssetRef<Material>(material ? std::move(material) : DefaultTrailMaterial());
}

void TrailRenderer::Clear() { _points.clear(); }

void TrailRenderer::OnEnable() {
  RendererComponent::OnEnable();
  Clear();  // no streak from where the object was when it was switched off
}

void TrailRenderer::LateUpdate() { Advance(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

void TrailRenderer::Advance(float dt) {
  for (auto& p : _points) p.age += dt;
  const float life = std::max(time, 1e-3f);
  // Points are stored oldest first and age equally, so the expired ones are always a run at the
  // front.
  size_t drop = 0;
  while (drop < _points.size() && _points[drop].age >= life) ++drop;
  if (drop) _points.erase(_points.begin(), _points.begin() + static_cast<std::ptrdiff_t>(drop));
  // Ageing comes before this check, so a trail that stopped emitting still shortens.
  if (!emitting) return;
  const Vec3 here = transform()->position();
  if (_points.empty() || glm::length(here - _points.back().position) >= minVertexDistance) _points.push_back({here, 0.0f});
  // At most one point is added per call, so removing one stops growth. The limit is never below
  // the two points a segment needs.
  if (static_cast<int>(_points.size()) > std::max(2, maxPoints)) _points.erase(_points.begin());
}

void TrailRenderer::PrepareForRender() {
  // The recorded points, then the object itself as the head while emitting.
  _drawPoints.assign(_points.begin(), _points.end());
  if (emitting && isActiveAndEnabled()) {
    const Vec3 here = transform()->position();
    // Skips a head that coincides with the last point, which would add a segment of no length.
    if (_drawPoints.empty() || glm::length(here - _drawPoints.back().position) > 1e-5f) _drawPoints.push_back({here, 0.0f});
  }
  const auto& points = _drawPoints;
  const size_t n = points.size();
  // The old mesh stays as it is here; CollectDraws makes the same size check and doesn't submit
  // it.
  if (n < 2) {
    _worldBounds = Aabb{};
    return;
  }
  const float life = std::max(time, 1e-3f);
  auto& verts = _mesh->vertices;
  verts.resize(n * 2);
  Aabb bounds{points[0].position, points[0].position};
  float maxHalf = 0.0f;
  for (size_t i = 0; i < n; ++i) {
    // The direction runs from the previous to the next point, which smooths corners; the end
    // points use their single neighbour.
    const Vec3 a = points[i > 0 ? i - 1 : 0].position;
    const Vec3 b = points[i + 1 < n ? i + 1 : n - 1].position;
    Vec3 tangent = b - a;
    const float len = glm::length(tangent);
    tangent = len > 1e-6f ? tangent / len : Vec3(0, 1, 0);
    const float t = std::clamp(points[i].age / life, 0.0f, 1.0f);  // 0 head, 1 tail
    const float half = 0.5f * std::max(0.0f, startWidth + (endWidth - startWidth) * t);
    maxHalf = std::max(maxHalf, half);
    const uint32_t color = PackColor(colorGradient.Evaluate(t));
    for (int side = 0; side < 2; ++side) {
      MeshVertex& v = verts[i * 2 + static_cast<size_t>(side)];
      v.position = points[i].position;
      // One vector carries both direction and half width: widths 0.2 to 0 at t = 0.5 give a length
      // of 0.05.
      v.normal = tangent * half;  // the shader turns the strip towards the camera
      v.uv = Vec2(t, static_cast<float>(side));
      v.color = color;
    }
    bounds.Encapsulate(points[i].position);
  }
  auto& idx = _mesh->indices;
  idx.clear();
  for (uint32_t i = 0; i + 1 < n; ++i) {
    const uint32_t a = i * 2;
    // Two triangles join neighbouring pairs: i = 1 gives 2, 3, 5 and 2, 5, 4.
    for (uint32_t k : {a, a + 1, a + 3, a, a + 3, a + 2}) idx.push_back(k);
  }
  // The bounds so far cover only the centre line, so they grow by the widest half width.
  bounds.min -= Vec3(maxHalf);
  bounds.max += Vec3(maxHalf);
  _mesh->MarkChanged(bounds);
  _worldBounds = bounds;
}

void TrailRenderer::CollectDraws(DrawCollector& collector) const {
  if (_drawPoints.size() < 2) return;
  const Material* m = _material ? _material.get() : DefaultTrailMaterial().get();
  collector.Add(*this, _mesh.get(), m, Mat4(1.0f), _worldBounds);
}

void TrailRenderer::VisitFields(FieldVisitor& v) {
  v("time", time);
  v("minVertexDistance", minVertexDistance);
  v("startWidth", startWidth);
  v("endWidth", endWidth);
  v("colorGradient", colorGradient);
  v("emitting", emitting);
  v("useUnscaledTime", useUnscaledTime);
  v("maxPoints", maxPoints);
  v("material", _material);
  v("sortingOrder", sortingOrder);
}

}  // namespace engine
