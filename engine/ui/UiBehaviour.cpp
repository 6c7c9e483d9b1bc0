/*
 * Advances the stamp that UiNode caches are compared with: on enable and disable, before the
 * derived class's hook runs, and once more on destruction.
 */
#include "engine/ui/UiBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiNode.h"

namespace engine::ui {

UiBehaviour::~UiBehaviour() { UiNode::BumpComponentStamp(); }

RectTransform* UiBehaviour::rectTransform() const {
  return gameObject() ? RectTransform::Of(gameObject()->transform()) : nullptr;
}

void UiBehaviour::OnEnable() {
  UiNode::BumpComponentStamp();
  OnUiEnable();
}

void UiBehaviour::OnDisable() {
  UiNode::BumpComponentStamp();
  OnUiDisable();
}

}  // namespace engine::ui
