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
uint64_t g_componentStamp = 1;

template <class T>
void First(T*& slot, Component* c) {
  if (!slot) slot = dynamic_cast<T*>(c);
}
}  // namespace

uint64_t UiNode::componentStamp() { return g_componentStamp; }
void UiNode::BumpComponentStamp() { ++g_componentStamp; }

void UiNode::Refresh(const GameObject& object) {
  *this = UiNode{};
  stamp = g_componentStamp;
  for (const auto& owned : object.components()) {
    Component* c = owned.get();
    if (!dynamic_cast<UiBehaviour*>(c)) continue;
    First(canvas, c);
    First(group, c);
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
