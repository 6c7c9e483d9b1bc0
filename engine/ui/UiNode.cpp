#include "engine/ui/UiNode.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Clipper.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/MeshEffect.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

namespace {
// ComponentAs remembers the answer per concrete type: every element is looked at again each
// time any UI component is enabled or disabled.
template <class T>
void First(T*& slot, Component* c) {
  if (!slot) slot = ComponentAs<T>(c);
}
}  // namespace

void UiNode::Refresh(const GameObject& object) {
  // Keeps the lists' storage: refreshes come in bursts over every element.
  std::vector<LayoutController*> controllers = std::move(layoutControllers);
  std::vector<MeshEffect*> meshEffects = std::move(effects);
  controllers.clear();
  meshEffects.clear();
  *this = UiNode{};
  layoutControllers = std::move(controllers);
  effects = std::move(meshEffects);
  stamp = s_componentStamp;
  for (const auto& owned : object.components()) {
    Component* c = owned.get();
    if (!ComponentAs<UiBehaviour>(c)) continue;
    First(canvas, c);
    if (auto* g = ComponentAs<CanvasGroup>(c)) {
      if (!group) group = g;
      ++groupCount;
    }
    First(graphic, c);
    First(clipper, c);
    First(selectable, c);
    First(safeArea, c);
    First(layoutElement, c);
    if (auto* lc = ComponentAs<LayoutController>(c)) layoutControllers.push_back(lc);
    if (auto* fx = ComponentAs<MeshEffect>(c)) effects.push_back(fx);
  }
}

}  // namespace engine::ui
