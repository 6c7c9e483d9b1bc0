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
template <class T>
void First(T*& slot, Component* c) {
  if (!slot) slot = dynamic_cast<T*>(c);
}
}  // namespace

void UiNode::Refresh(const GameObject& object) {
  *this = UiNode{};
  stamp = s_componentStamp;
  for (const auto& owned : object.components()) {
    Component* c = owned.get();
    if (!dynamic_cast<UiBehaviour*>(c)) continue;
    First(canvas, c);
    if (auto* g = dynamic_cast<CanvasGroup*>(c)) {
      if (!group) group = g;
      ++groupCount;
    }
    First(graphic, c);
    First(clipper, c);
    First(selectable, c);
    First(safeArea, c);
    First(layoutElement, c);
    if (auto* lc = dynamic_cast<LayoutController*>(c)) layoutControllers.push_back(lc);
    if (auto* fx = dynamic_cast<MeshEffect*>(c)) effects.push_back(fx);
  }
}

}  // namespace engine::ui
