/*
 * Keeps a shared list of enabled canvases and fits a canvas to the screen. Fitting takes the scale
 * from the topmost enabled canvas, sizes the element in canvas units, then scales it so that those
 * units cover the screen's pixels.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/log/Log.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

PLIMSETT_REGISTER_COMPONENT(Canvas)

namespace {
std::vector<Canvas*>& Enabled() {
  static std::vector<Canvas*> list;
  return list;
}
}  // namespace

const std::vector<Canvas*>& Canvas::enabledCanvases() { return Enabled(); }

void Canvas::OnUiEnable() { Enabled().push_back(this); }

void Canvas::OnUiDisable() { std::erase(Enabled(), this); }

bool Canvas::isRootCanvas() const {
  for (const Transform* t = transform()->parent(); t; t = t->parent()) {
    if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) return false;
  }
  return true;
}

// Keeps the last match on the way up, so the topmost enabled canvas wins; with none above, the
// answer is this canvas, even if disabled.
Canvas* Canvas::rootCanvas() const {
  Canvas* root = const_cast<Canvas*>(this);
  for (const Transform* t = transform()->parent(); t; t = t->parent()) {
    if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) root = c;
  }
  return root;
}

float Canvas::ScaleFactorFor(Vec2 screen, Vec2 reference, float match) {
  if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
  match = std::clamp(match, 0.0f, 1.0f);
  const float logWidth = std::log2(screen.x / reference.x);
  const float logHeight = std::log2(screen.y / reference.y);
  // Blending logarithms gives a geometric mean: 2160x1920 against 1080x1920 has logs 1 and 0, so
  // match 0.5 yields 2^0.5, about 1.41.
  return std::exp2(logWidth + (logHeight - logWidth) * match);
}

float Canvas::currentScaleFactor() const {
  const Canvas* root = rootCanvas();
  // Settings come from the root, so a nested canvas's own mode and scale are ignored. The fallback
  // to 1 keeps FitToScreen from dividing by zero.
  if (root->uiScaleMode == ScaleMode::ConstantPixelSize) return root->scaleFactor > 0 ? root->scaleFactor : 1.0f;
  return ScaleFactorFor(Vec2(Screen::width(), Screen::height()), root->referenceResolution, root->matchWidthOrHeight);
}

void Canvas::FitToScreen() {
  RectTransform* rt = rectTransform();
  if (!rt) {
    // Shared by all canvases, so only the first failure is logged.
    static bool warned = false;
    if (!warned) Log::Warning("canvas '{}' has no RectTransform: it cannot be drawn", gameObject()->path());
    warned = true;
    return;
  }
  const float s = currentScaleFactor();
  const Vec2 screen(Screen::width(), Screen::height());
  rt->SetAnchors({0, 0}, {0, 0});
  rt->SetPivot({0, 0});
  rt->SetSizeDelta(screen / s);
  if (rt->parent()) {
    // Under a plain transform: place the canvas in world space regardless of the parent.
    const Vec3 parentScale = rt->parent()->lossyScale();
    // Divides out the parent's scale: s = 2 under a parent scale of 4 gives 0.5, for 2 in world
    // space. A zero axis divides by 1 instead.
    const Vec3 wanted(s / (parentScale.x != 0 ? parentScale.x : 1), s / (parentScale.y != 0 ? parentScale.y : 1),
                      1.0f / (parentScale.z != 0 ? parentScale.z : 1));
    if (rt->localScale() != wanted) rt->SetLocalScale(wanted);
    if (rt->position() != Vec3(0) || rt->rotation() != Quat(1, 0, 0, 0)) rt->SetPositionAndRotation(Vec3(0), Quat(1, 0, 0, 0));
    // Read after the world placement, which can change the local position.
    rt->SetAnchoredPosition(Vec2(rt->localPosition()));
  } else {
    if (rt->localScale() != Vec3(s, s, 1)) rt->SetLocalScale(Vec3(s, s, 1));
    if (rt->localRotation() != Quat(1, 0, 0, 0)) rt->SetLocalRotation(Quat(1, 0, 0, 0));
    rt->SetAnchoredPosition({0, 0});
  }
}

void Canvas::VisitFields(FieldVisitor& v) {
  v("renderMode", renderMode);
  v("sortingOrder", sortingOrder);
  v("uiScaleMode", uiScaleMode);
  v("referenceResolution", referenceResolution);
  v("matchWidthOrHeight", matchWidthOrHeight);
  v("scaleFactor", scaleFactor);
}

}  // namespace engine::ui
