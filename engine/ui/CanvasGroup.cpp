#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiNode.h"

namespace engine::ui {

PLIMSETT_REGISTER_COMPONENT(CanvasGroup)

void CanvasGroup::VisitFields(FieldVisitor& v) {
  v("alpha", alpha);
  v("interactable", interactable);
  v("blocksRaycasts", blocksRaycasts);
  v("ignoreParentGroups", ignoreParentGroups);
}

namespace {
// Calls fn on each enabled group from `object` up, in component order on each object; stops
// when fn returns false or after a group that ignores its parents. Selectables ask this every
// frame, so UI elements answer from their cached component list (UiNode) and only plain
// transforms, or an element with more than one group, look through their components.
template <class F>
void ForEachGroup(const GameObject& object, F&& fn) {
  for (const Transform* t = object.transform(); t; t = t->parent()) {
    if (const RectTransform* rt = RectTransform::Of(t)) {
      const UiNode& node = rt->uiNode();
      if (node.groupCount == 0) continue;
      if (node.groupCount == 1) {
        const CanvasGroup* g = node.group;
        if (!g->isActiveAndEnabled()) continue;
        if (!fn(*g)) return;
        if (g->ignoreParentGroups) return;
        continue;
      }
    }
    for (const auto& c : t->gameObject()->components()) {
      auto* g = ComponentAs<CanvasGroup>(c.get());
      if (!g || !g->isActiveAndEnabled()) continue;
      if (!fn(*g)) return;
      if (g->ignoreParentGroups) return;
    }
  }
}
}  // namespace

float CanvasGroup::AlphaFor(const GameObject& object) {
  float a = 1.0f;
  ForEachGroup(object, [&](const CanvasGroup& g) {
    a *= g.alpha;
    return true;
  });
  return a;
}

bool CanvasGroup::InteractableFor(const GameObject& object) {
  bool ok = true;
  ForEachGroup(object, [&](const CanvasGroup& g) {
    ok = g.interactable;
    return ok;
  });
  return ok;
}

bool CanvasGroup::BlocksRaycastsFor(const GameObject& object) {
  bool ok = true;
  ForEachGroup(object, [&](const CanvasGroup& g) {
    ok = g.blocksRaycasts;
    return ok;
  });
  return ok;
}

}  // namespace engine::ui
