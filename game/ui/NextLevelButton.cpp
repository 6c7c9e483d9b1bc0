/*
 * Turns a click on this object's button into the OnNextLevel event, at most once between two
 * enables.
 */
#include "engine/data/ComponentRegistry.h"
#include "game/ui/NextLevelButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/core/GameEvents.h"

namespace game {

void NextLevelButton::Awake() {
  if (auto* button = GetComponent<engine::ui::Button>())
    _handle = button->onClick.Subscribe([this] { OnNextLevelBtnClick(); });
}

void NextLevelButton::OnDestroy() {
  if (auto* button = GetComponent<engine::ui::Button>(); button && _handle) button->onClick.Unsubscribe(_handle);
}

void NextLevelButton::OnNextLevelBtnClick() {
  if (_clicked) return;
  // Set before the event is raised, so a click arriving while its listeners run is ignored too.
  _clicked = true;
  if (auto* events = GameEvents::Instance()) events->OnNextLevel.Raise();
}

PLIMSETT_REGISTER_COMPONENT(NextLevelButton)

}  // namespace game
