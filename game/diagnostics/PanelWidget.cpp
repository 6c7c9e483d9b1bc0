/*
 * Places, drags and taps one floating widget. A press clears `_isDrag`, a drag event moves the
 * panel and sets it, and the release opens the options only if it is still clear. The end of a
 * drag writes the position to the preference store, where OnEnable looks for it again.
 */
#include "game/diagnostics/PanelWidget.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/RefField.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/diagnostics/DebugOptions.h"
#include "platform/Services.h"
#include "platform/debug/DebugOptionsPanel.h"

namespace game {

void PanelWidget::VisitFields(engine::FieldVisitor& v) {
  v("_widgetType", _widgetType);
  v("_panel", _panel);
  v("_defaultPosition", _defaultPosition);
  v("_tab", _tab);
}

void PanelWidget::Awake() {
  if (!engine::Application::isDevelopmentBuild()) {
    // The return matters: an object about to be destroyed must not also be marked to outlive the
    // scene.
    engine::Destroy(gameObject());
    return;
  }
  if (!transform()->parent()) engine::DontDestroyOnLoad(gameObject());
}

void PanelWidget::OnEnable() {
  transform()->SetAsLastSibling();  // over its siblings
  RestorePosition();
}

void PanelWidget::RestorePosition() {
  engine::ui::RectTransform* panel = _panel.get();
  if (!panel) return;
  auto& store = engine::PreferenceStore::Get();
  // Testing x alone is enough, because SavePosition writes both keys together.
  if (!store.HasKey(POSITION_X_KEY)) {
    panel->SetAnchoredPosition(_defaultPosition);
    return;
  }
  panel->SetAnchoredPosition({store.GetFloat(POSITION_X_KEY), store.GetFloat(POSITION_Y_KEY)});
}

void PanelWidget::SavePosition() {
  engine::ui::RectTransform* panel = _panel.get();
  if (!panel) return;
  auto& store = engine::PreferenceStore::Get();
  store.SetFloat(POSITION_X_KEY, panel->anchoredPosition().x);
  store.SetFloat(POSITION_Y_KEY, panel->anchoredPosition().y);
  store.Save();
}

void PanelWidget::OnPointerDown(engine::ui::PointerEventData&) { _isDrag = false; }

void PanelWidget::OnDrag(engine::ui::PointerEventData& e) {
  engine::ui::RectTransform* panel = _panel.get();
  if (!panel) return;
  // The panel follows the finger from where it was taken (pixels to canvas units).
  const auto* canvas = GetComponentInParent<engine::ui::Canvas>();
  // At a scale of 2, a drag of 10 pixels moves the panel 5 canvas units. The floor of 0.001 keeps
  // a zero scale from dividing by zero, and without a canvas pixels count as units.
  const float scale = canvas ? std::max(canvas->currentScaleFactor(), 1e-3f) : 1.0f;
  panel->SetAnchoredPosition(panel->anchoredPosition() + e.delta / scale);
  _isDrag = true;
}

void PanelWidget::OnEndDrag(engine::ui::PointerEventData&) { SavePosition(); }

void PanelWidget::OnPointerUp(engine::ui::PointerEventData&) {
  if (_isDrag) return;
  platform::DebugOptionsPanel& panel = platform::Services::DebugPanel();
  DebugOptions::Instance().Register(panel.options());
  panel.Open(_tab);
}

PLIMSETT_REGISTER_COMPONENT(PanelWidget)

}  // namespace game
