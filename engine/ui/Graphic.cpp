/*
 * Builds UI meshes on demand and runs the cross-fades that tint what is drawn. GetMesh calls
 * OnPopulateMesh again when the dirty flag, rectangle, scale or external version shows the kept
 * mesh is stale. StartFade puts a graphic in one shared list, and AdvanceCrossFades steps both of
 * its fades until neither runs.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {
std::vector<Ref<Graphic>>& Fading() {
  static std::vector<Ref<Graphic>> list;
  return list;
}
Color Mul(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
}  // namespace

Graphic::~Graphic() = default;

void Graphic::VisitFields(FieldVisitor& v) {
  v("color", _color);
  v("raycastTarget", raycastTarget);
  SetVerticesDirty();
}

const UiMesh& Graphic::GetMesh(float pixelsPerUnit) {
  RectTransform* rt = rectTransform();
  const Rect r = rt ? rt->rect() : Rect{};
  const uint64_t external = externalMeshVersion();
  if (_meshDirty || !(r == _meshRect) || pixelsPerUnit != _meshScale || external != _meshExternal) {
    _mesh.Clear();
    _mesh.glyphQuads = false;
    OnPopulateMesh(_mesh, r, pixelsPerUnit);
    _mesh.ComputeBounds();
    _meshDirty = false;
    _meshRect = r;
    _meshScale = pixelsPerUnit;
    // Read again after populating: if OnPopulateMesh itself moved the version, storing the earlier
    // value would force a rebuild on the next call.
    _meshExternal = externalMeshVersion();
  }
  return _mesh;
}

Color Graphic::transitionColor() const { return Mul(_colorFade.current, _alphaFade.current); }

bool Graphic::Fade::Advance(float scaledDt, float unscaledDt) {
  if (!running) return false;
  elapsed += unscaled ? unscaledDt : scaledDt;
  // A duration of 0 counts as finished, which also avoids the division; 0.05 s into a 0.2 s fade
  // gives t = 0.25.
  const float t = duration > 0 ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
  current = Color::Lerp(from, to, t);
  if (t >= 1.0f) running = false;
  return running;
}

void Graphic::StartFade(Fade& fade, const Color& target, float duration, bool unscaled) {
  // Starting from the current value lets a new fade take over a running one without a jump.
  fade.from = fade.current;
  fade.to = target;
  fade.elapsed = 0;
  fade.duration = duration;
  fade.unscaled = unscaled;
  fade.running = true;
  if (duration <= 0) {
    fade.current = target;
    fade.running = false;
    return;
  }
  if (!_inFadeList) {
    Fading().push_back(Ref<Graphic>(this));
    _inFadeList = true;
  }
}

void Graphic::CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha) {
  Color t = target;
  if (!useAlpha) t.a = _colorFade.current.a;
  StartFade(_colorFade, t, duration, ignoreTimeScale);
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
  StartFade(_alphaFade, Color(1, 1, 1, alpha), duration, ignoreTimeScale);
}

void Graphic::AdvanceCrossFades() {
  auto& list = Fading();
  const float dt = Time::deltaTime(), udt = Time::unscaledDeltaTime();
  // Index loop: a fade may start another graphic's fade (appending) while we walk.
  for (size_t i = 0; i < list.size();) {
    Graphic* g = list[i].get();
    bool keep = false;
    if (g) {
      // Both fades advance before the test; calling them inside the || would skip the alpha fade
      // while the colour fade runs.
      const bool a = g->_colorFade.Advance(dt, udt);
      const bool b = g->_alphaFade.Advance(dt, udt);
      keep = a || b;
      if (!keep) g->_inFadeList = false;
    }
    if (keep) {
      ++i;
    } else {
      // The last entry fills the gap and i stays put, so the moved entry is handled next.
      list[i] = list.back();
      list.pop_back();
    }
  }
}

}  // namespace engine::ui
