/*
 * Keeps an on/off state that clicks, code and a group can change, and shows it by fading a graphic
 * to alpha 1 or 0. Changes after loading go through Toggle::Set, which asks the group whether
 * switching off is allowed, stores the state, has the group switch the others off, updates the
 * graphic and raises the event last. The group calls back into Set on those others, so their
 * events come before that of the toggle being switched on. A toggle is registered while enabled
 * and leaves its group when disabled.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/data/ComponentRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine::ui {

PLIMSETT_REGISTER_COMPONENT(Toggle)
PLIMSETT_REGISTER_COMPONENT(ToggleGroup)

ToggleGroup* Toggle::group() const { return _group.get(); }

void Toggle::SetGroup(ToggleGroup* g) {
  if (ToggleGroup* old = _group.get()) old->UnregisterToggle(this);
  _group.Reset(g);
  // A disabled toggle only stores the group here; OnUiEnable registers it later.
  if (g && isActiveAndEnabled()) {
    g->RegisterToggle(this);
    if (_isOn) g->NotifyToggleOn(this);
  }
}

void Toggle::OnUiEnable() {
  Selectable::OnUiEnable();
  if (ToggleGroup* g = _group.get()) {
    g->RegisterToggle(this);
    // Enabling while on switches the others off without events, unlike SetGroup, which lets them
    // raise theirs.
    if (_isOn) g->NotifyToggleOn(this, false);
  }
  ShowGraphic(true);
}

void Toggle::OnUiDisable() {
  Selectable::OnUiDisable();
  if (ToggleGroup* g = _group.get()) g->UnregisterToggle(this);
}

void Toggle::Start() { ShowGraphic(true); }

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
  if (on == _isOn) return;
  ToggleGroup* g = _group.get();
  if (g && isActiveAndEnabled()) {
    // The last toggle on stays on unless the group allows none.
    if (!on && !g->allowSwitchOff && _isOn) {
      const auto active = g->ActiveToggles();
      // Refuses only when this is the sole active toggle on; if two are on, either may go off.
      if (active.size() == 1 && active[0] == this) return;
    }
  }
  // Stored before the group is told, so handlers of the toggles it switches off already see this
  // one as on.
  _isOn = on;
  if (g && on && isActiveAndEnabled()) g->NotifyToggleOn(this, notify);
  ShowGraphic(false);
  if (notify) onValueChanged.Raise(_isOn);
}

void Toggle::ShowGraphic(bool instant) {
  Graphic* g = graphic.get();
  if (!g) return;
  const bool fade = toggleTransition == ToggleTransition::Fade && !instant;
  g->CrossFadeAlpha(_isOn ? 1.0f : 0.0f, fade ? 0.1f : 0.0f, true);
}

void Toggle::OnPointerClick(PointerEventData& e) {
  if (e.button != 0 || !isActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!_isOn);
}

void Toggle::VisitFields(FieldVisitor& v) {
  Selectable::VisitFields(v);
  v("isOn", _isOn);
  v("graphic", graphic);
  v("toggleTransition", toggleTransition);
  v("group", _group);
}

// ---- group -------------------------------------------------------------------------------

std::vector<Toggle*> ToggleGroup::Live() const {
  // Returns a separate list, so a handler that registers or unregisters toggles does not disturb a
  // caller's loop over it.
  std::vector<Toggle*> out;
  for (const auto& t : _toggles)
    if (Toggle* p = t.get()) out.push_back(p);
  return out;
}

void ToggleGroup::RegisterToggle(Toggle* toggle) {
  for (const auto& t : _toggles)
    if (t.get() == toggle) return;
  _toggles.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
  // Also drops references whose toggle is gone.
  std::erase_if(_toggles, [&](const Ref<Toggle>& t) { return !t || t.get() == toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
  for (Toggle* t : Live()) {
    if (t == toggle || !t->isOn()) continue;
    // Bypass the group's own rule: switching the old one off is the point.
    const bool allow = allowSwitchOff;
    allowSwitchOff = true;
    if (notify) t->SetIsOn(false);
    else t->SetIsOnWithoutNotify(false);
    allowSwitchOff = allow;
  }
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (Toggle* t : Live())
    if (t->isOn() && t->isActiveAndEnabled()) out.push_back(t);
  return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  const bool allow = allowSwitchOff;
  // Lifted for the loop, or Set would refuse to switch off the last active toggle; the caller's
  // setting is put back afterwards.
  allowSwitchOff = true;
  for (Toggle* t : Live()) {
    if (notify) t->SetIsOn(false);
    else t->SetIsOnWithoutNotify(false);
  }
  allowSwitchOff = allow;
}

}  // namespace engine::ui
