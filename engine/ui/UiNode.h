#pragma once
// The UI components of one element, found once and kept until any UI component is enabled,
// disabled or destroyed. The per-frame passes (layout, raycasts, drawing) read these instead
// of searching each object's component list.

#include <cstdint>
#include <vector>

namespace engine {
class GameObject;
}

namespace engine::ui {

class Canvas;
class CanvasGroup;
class Graphic;
class Clipper;
class Selectable;
class SafeArea;
class LayoutController;
class LayoutElement;
class MeshEffect;

struct UiNode {
  uint64_t stamp = 0;
  Canvas* canvas = nullptr;
  CanvasGroup* group = nullptr;  // the first; groupCount says whether more follow
  int groupCount = 0;
  Graphic* graphic = nullptr;
  Clipper* clipper = nullptr;
  Selectable* selectable = nullptr;
  SafeArea* safeArea = nullptr;
  LayoutElement* layoutElement = nullptr;
  // Layout groups and content size fitters, in component order.
  std::vector<LayoutController*> layoutControllers;
  std::vector<MeshEffect*> effects;

  void Refresh(const GameObject& object);
  static uint64_t componentStamp() { return s_componentStamp; }
  static void BumpComponentStamp() { ++s_componentStamp; }

 private:
  static inline uint64_t s_componentStamp = 1;
};

}  // namespace engine::ui
