#pragma once
// A pressable control: raises onClick when a press that began on it is released on it, unless
// the press turned into a drag (a scroll) or the button cannot be used.

#include "engine/events/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Button : public Selectable, public IPointerClickHandler {
  PLIMSETT_COMPONENT(Button)

 public:
  Event<> onClick;
  // Every button's click, after its own onClick (click sounds, analytics of the UI).
  static Event<Button&>& onAnyClick();

  void OnPointerClick(PointerEventData& e) override;
  // Raises onClick as a click would (when usable).
  void Press();
};

}  // namespace engine::ui
