#include "engine/ui/Button.h"

#include "engine/data/ComponentRegistry.h"

namespace engine::ui {

PLIMSETT_REGISTER_COMPONENT(Button)

void Button::OnPointerClick(PointerEventData& e) {
  if (e.button != 0) return;
  Press();
}

void Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Raise();
}

}  // namespace engine::ui
