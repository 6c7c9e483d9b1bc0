/*
 * Raises the restart event on a button press, at most once until the object is enabled again.
 */
#include "engine/data/ComponentRegistry.h"
#include "game/ui/RestartLevel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/core/GameEvents.h"

namespace game {

void RestartLevel::Awake() {
  if (auto* button = GetComponent<engine::ui::Button>()) _handle = button->onClick.Subscribe([this] { OnClick(); });
}

void RestartLevel::OnDestroy() {
  if (auto* button = GetComponent<engine::ui::Button>(); button && _handle) button->onClick.Unsubscribe(_handle);
}

void RestartLevel::OnClick() {
  if (_clicked) return;
  // Set before the event is raised, so a listener that leads back into OnClick() finds it already
  // closed.
  _clicked = true;
  if (auto* events = GameEvents::Instance()) events->OnRestartEvent.Raise();
}

PLIMSETT_REGISTER_COMPONENT(RestartLevel)

}  // namespace game
