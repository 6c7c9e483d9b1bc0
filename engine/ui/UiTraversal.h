#pragma once
// One walk over a canvas in drawing order (parents before children, siblings in order),
// carrying what ancestors impose on each graphic: the canvas-group alpha, whether the pointer
// may hit it, clipping by masks, and the press feedback scale of selectables. Drawing and
// pointer hits both read the same walk, so what the player sees is what the pointer hits.

#include <vector>

#include "engine/core/Math.h"

namespace engine::ui {

class Canvas;
class Graphic;
class RectTransform;

// A 2D scale about a point, composed down the hierarchy: p' = p * scale + offset.
struct VisualTransform {
  Vec2 scale{1, 1};
  Vec2 offset{0, 0};
  Vec2 Apply(Vec2 p) const { return p * scale + offset; }
  bool identity() const { return scale == Vec2(1, 1) && offset == Vec2(0, 0); }
};

struct UiDrawItem {
  Graphic* graphic = nullptr;
  RectTransform* rect = nullptr;
  float alpha = 1.0f;           // product of canvas-group alphas
  bool raycastable = true;      // no canvas group above blocks the pointer
  bool visible = true;          // false for a mask's hidden own graphic
  bool clipped = false;
  Rect clip{};                  // screen pixels, when clipped (may be empty)
  VisualTransform visual;
};

struct UiCanvasWalk {
  Canvas* canvas = nullptr;
  float pixelsPerUnit = 1.0f;
  std::vector<UiDrawItem> items;
};

// Walks a root canvas, applying the anchor layout as it goes (fit the canvas to the screen and
// run the layout pass first).
void WalkCanvas(Canvas& canvas, UiCanvasWalk& out);
// Enabled root canvases, lowest sorting order first (ties: the order they were enabled).
void RootCanvasesInDrawOrder(std::vector<Canvas*>& out);

}  // namespace engine::ui
