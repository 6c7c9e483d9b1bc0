/*
 * Listens to the button on its own object from Awake until OnDestroy, and passes the configured
 * name to the sheet above at each click.
 */
#include "game/diagnostics/CheatButton.h"

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "game/diagnostics/DebugGameEvents.h"

namespace game {

void CheatButton::VisitFields(engine::FieldVisitor& v) { v("_operation", _operation); }

void CheatButton::Awake() {
  if (auto* button = GetComponent<engine::ui::Button>()) _clickHandle = button->onClick.Subscribe([this] { OnClick(); });
}

void CheatButton::OnDestroy() {
  // The handler captures this, so it must be removed before the component goes away.
  if (auto* button = GetComponent<engine::ui::Button>(); button && _clickHandle) button->onClick.Unsubscribe(_clickHandle);
}

void CheatButton::OnClick() {
  auto* cheats = GetComponentInParent<DebugGameEvents>();
  // Warns both when no sheet is above and when Invoke refuses the name or its amount.
  if (!cheats || !cheats->Invoke(_operation)) engine::Log::Warning("cheats: no operation '{}'", _operation);
}

PLIMSETT_REGISTER_COMPONENT(CheatButton)

}  // namespace game
