/*
 * Funnels pointer clicks with button 0 and direct calls into one press, which raises events only
 * while the button is usable.
 */
#include "engine/ui/Button.h"

#include "engine/data/ComponentRegistry.h"

namespace engine::ui {

PLIMSETT_REGISTER_COMPONENT(Button)

void Button::OnPointerClick(PointerEventData& e) {
  if (e.button != 0) return;
  Press();
}

Event<Button&>& Button::onAnyClick() {
  static Event<Button&> event;
  return event;
}

void Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Raise();
  onAnyClick().Raise(*this);
}

}  // namespace engine::ui
