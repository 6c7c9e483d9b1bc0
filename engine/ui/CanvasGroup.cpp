#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"

namespace engine::ui {

PLIMSETT_REGISTER_COMPONENT(CanvasGroup)

void CanvasGroup::VisitFields(FieldVisitor& v) {
  v("alpha", alpha);
  v("interactable", interactable);
  v("blocksRaycasts", blocksRaycasts);
  v("ignoreParentGroups", ignoreParentGroups);
}

namespace {
template <class F>
void ForEachGroup(const GameObject& object, F&& fn) {
  for (const Transform* t = object.transform(); t; t = t->parent()) {
    for (const auto& c : t->gameObject()->components()) {
      auto* g = dynamic_cast<CanvasGroup*>(c.get());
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
