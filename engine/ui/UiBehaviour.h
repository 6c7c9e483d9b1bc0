#pragma once
// Base of the UI components. Enabling, disabling or destroying one tells the per-element
// caches of UI components (UiNode) to look again.

#include "engine/core/Component.h"

namespace engine::ui {

class RectTransform;

class UiBehaviour : public Component {
 public:
  ~UiBehaviour() override;
  // The element's RectTransform, or null when the object has a plain Transform.
  RectTransform* rectTransform() const;

  // Sealed so the cache is never left stale; UI components override the hooks below.
  void OnEnable() final;
  void OnDisable() final;

 protected:
  virtual void OnUiEnable() {}
  virtual void OnUiDisable() {}
};

}  // namespace engine::ui
