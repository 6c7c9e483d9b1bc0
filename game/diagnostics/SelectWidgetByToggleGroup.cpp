/*
 * Ties a row of toggles to the debug widgets they switch. Start matches each toggle to the live
 * widgets by kind and subscribes to it; later changes reach Show or Hide through OnToggle.
 * `_listening` keeps each toggle with its handle, so OnDestroy can undo exactly the subscriptions
 * that were made.
 */
#include "game/diagnostics/SelectWidgetByToggleGroup.h"

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/RefField.h"
#include "engine/ui/Toggle.h"
#include "game/diagnostics/IPanelWidget.h"
#include "game/diagnostics/IToggleWidget.h"

namespace game {

void SelectWidgetByToggleGroup::VisitFields(engine::FieldVisitor& v) { v("_toggles", _toggles); }

void SelectWidgetByToggleGroup::Start() {
  const auto live = engine::FindObjectsOfType<IPanelWidget>();
  for (const auto& ref : _toggles) {
    engine::ui::Toggle* toggle = ref.get();
    auto* widget = toggle ? toggle->GetComponent<IToggleWidget>() : nullptr;
    if (!widget) continue;
    bool exists = false;
    for (IPanelWidget* w : live) exists = exists || w->WidgetType() == widget->WidgetType();
    // Set silently and before subscribing, so that showing the initial state does not itself call
    // Show or Hide.
    toggle->SetIsOnWithoutNotify(exists);
    _listening.emplace_back(ref, toggle->onValueChanged.Subscribe([this, toggle](bool on) { OnToggle(toggle, on); }));
  }
}

void SelectWidgetByToggleGroup::OnDestroy() {
  for (auto& [ref, handle] : _listening)
    if (engine::ui::Toggle* toggle = ref.get()) toggle->onValueChanged.Unsubscribe(handle);
  _listening.clear();
}

void SelectWidgetByToggleGroup::OnToggle(engine::ui::Toggle* toggle, bool on) {
  auto* widget = toggle->GetComponent<IToggleWidget>();
  if (!widget) return;
  if (on) widget->Show();
  else widget->Hide();
}

PLIMSETT_REGISTER_COMPONENT(SelectWidgetByToggleGroup)

}  // namespace game
