/*
 * Connects the button on the same object to the subclass's OnButtonClick. A subclass overriding
 * Awake or OnDestroy must call the base version to keep the click connected and released.
 */
#include "game/ui/OwnButtonClick.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace game {

engine::ui::Button* OwnButtonClick::OwnButton() const { return GetComponent<engine::ui::Button>(); }

void OwnButtonClick::Awake() {
  if (engine::ui::Button* button = OwnButton()) _clickHandle = button->onClick.Subscribe([this] { OnButtonClick(); });
}

void OwnButtonClick::OnDestroy() {
  if (engine::ui::Button* button = OwnButton(); button && _clickHandle) button->onClick.Unsubscribe(_clickHandle);
  _clickHandle = {};
}

}  // namespace game
