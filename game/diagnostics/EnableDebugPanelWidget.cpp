/*
 * Tracks at most one widget through _widget, which is filled by adoption in OnEnable or by
 * spawning in Show and emptied by Hide. A filled reference makes both of the former return early,
 * which prevents a duplicate.
 */
#include "game/diagnostics/EnableDebugPanelWidget.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/PrefabLibrary.h"
#include "engine/data/RefField.h"
#include "game/diagnostics/PanelWidget.h"

namespace game {

void EnableDebugPanelWidget::VisitFields(engine::FieldVisitor& v) {
  v("_widgetType", _widgetType);
  v("_panel", _panel);
  v("_widget", _widget);
}

void EnableDebugPanelWidget::OnEnable() {
  if (_widget) return;
  // Widgets already marked for destruction are passed over, as adopting one would soon leave the
  // reference dangling on nothing.
  for (PanelWidget* w : engine::FindObjectsOfType<PanelWidget>())
    if (w->WidgetType() == _widgetType && !w->gameObject()->isDestroyRequested()) {
      _widget.Reset(w->gameObject());
      return;
    }
}

void EnableDebugPanelWidget::Show() {
  if (_widget || !engine::Application::isDevelopmentBuild() || _panel.empty()) return;
  _widget.Reset(engine::PrefabLibrary::Spawn(_panel));
}

void EnableDebugPanelWidget::Hide() {
  if (engine::GameObject* w = _widget.get()) engine::Destroy(w);
  // Cleared at once, so a following Show can spawn without waiting for the destruction.
  _widget.Reset();
}

PLIMSETT_REGISTER_COMPONENT(EnableDebugPanelWidget)

}  // namespace game
