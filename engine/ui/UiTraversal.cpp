/*
 * Flattens a canvas's element tree into a list of draw items by depth-first recursion. An element
 * copies its parent's WalkState, alters the copy, records its own graphic with it and passes it on
 * to its children, so a change reaches descendants but not siblings. WalkCanvas starts from the
 * default state and refills the caller's list; RootCanvasesInDrawOrder selects and sorts the
 * canvases.
 */
#include "engine/ui/UiTraversal.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Clipper.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiNode.h"

namespace engine::ui {

namespace {

struct WalkState {
  float alpha = 1.0f;
  bool raycastable = true;
  bool clipped = false;
  Rect clip{};
  VisualTransform visual;
};

Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  // Rectangles that don't meet give a zero width or height, never a negative one.
  return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void Walk(RectTransform& rt, const WalkState& parent, UiCanvasWalk& out) {
  rt.ApplyLocalLayout();
  const UiNode& node = rt.uiNode();
  WalkState state = parent;
  if (node.group && node.group->isActiveAndEnabled()) {
    const CanvasGroup& g = *node.group;
    // Replaces the inherited values instead of combining them: under a parent at 0.5, a group at
    // 0.8 gives 0.8 here and 0.4 in the other branch.
    if (g.ignoreParentGroups) {
      state.alpha = g.alpha;
      state.raycastable = g.blocksRaycasts;
    } else {
      state.alpha *= g.alpha;
      state.raycastable = state.raycastable && g.blocksRaycasts;
    }
  }
  if (node.selectable && node.selectable->isActiveAndEnabled()) {
    const float s = node.selectable->visualScale();
    if (s != 1.0f) {
      // Scale about the element's centre as it is drawn (after ancestors' feedback).
      const Vec2 c = state.visual.Apply(rt.worldCenter());
      // This offset keeps c in place, as c * s + c * (1 - s) = c. With s = 0.9 and c.x = 100 it is
      // 10, so a point at x = 200 moves to 190.
      VisualTransform local{{s, s}, c * (1.0f - s)};
      state.visual = VisualTransform{state.visual.scale * local.scale, state.visual.offset * local.scale + local.offset};
    }
  }
  Clipper* clipper = node.clipper && node.clipper->isActiveAndEnabled() ? node.clipper : nullptr;
  if (node.graphic && node.graphic->isActiveAndEnabled()) {
    UiDrawItem item;
    item.graphic = node.graphic;
    item.rect = &rt;
    item.alpha = state.alpha;
    item.raycastable = state.raycastable;
    item.visible = !clipper || clipper->showsOwnGraphic();
    item.clipped = state.clipped;
    item.clip = state.clip;
    item.visual = state.visual;
    out.items.push_back(item);
  }
  // Comes after the item is recorded: a clipper's own graphic is cut only by its ancestors, while
  // its children get the narrowed rectangle.
  if (clipper) {
    Rect r = rt.worldRect();
    if (!state.visual.identity()) {
      const Vec2 a = state.visual.Apply({r.x, r.y}), b = state.visual.Apply({r.x + r.width, r.y + r.height});
      r = Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }
    state.clip = state.clipped ? Intersect(state.clip, r) : r;
    state.clipped = true;
  }
  for (Transform* child : rt.children()) {
    if (!child->gameObject()->activeInHierarchy()) continue;
    // A child without a RectTransform ends its branch; nothing beneath it is walked.
    if (auto* crt = RectTransform::Of(child)) Walk(*crt, state, out);
  }
}

}  // namespace

void WalkCanvas(Canvas& canvas, UiCanvasWalk& out) {
  out.canvas = &canvas;
  out.items.clear();
  out.pixelsPerUnit = canvas.currentScaleFactor();
  RectTransform* rt = canvas.rectTransform();
  if (!rt) return;
  Walk(*rt, WalkState{}, out);
}

void RootCanvasesInDrawOrder(std::vector<Canvas*>& out) {
  out.clear();
  for (Canvas* c : Canvas::enabledCanvases())
    if (c->isRootCanvas() && c->rectTransform()) out.push_back(c);
  // Insertion sort: a handful of canvases, stable, and no buffer.
  for (size_t i = 1; i < out.size(); ++i)
    for (size_t j = i; j > 0 && out[j]->sortingOrder < out[j - 1]->sortingOrder; --j) std::swap(out[j], out[j - 1]);
}

}  // namespace engine::ui
