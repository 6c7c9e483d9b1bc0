/*
 * Pointer handlers only set flags; the look follows later, when UpdateAllTransitions goes through
 * the list of enabled controls. Each control then derives its state from the flags, starts a tint
 * fade when the state changed, and moves its drawn scale one step. OnUiEnable and OnUiDisable keep
 * that list, so a disabled control gets no updates and has to reset its look on leaving.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

namespace {
std::vector<Selectable*>& Enabled() {
  static std::vector<Selectable*> list;
  return list;
}
// Clamps each channel, alpha included: 0.8 with a multiplier of 2 gives 1, not 1.6.
Color Scaled(const Color& c, float m) { return Color(std::min(c.r * m, 1.0f), std::min(c.g * m, 1.0f), std::min(c.b * m, 1.0f), std::min(c.a * m, 1.0f)); }
}  // namespace

const std::vector<Selectable*>& Selectable::enabledSelectables() { return Enabled(); }

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic.Reset(GetComponent<Graphic>());
}

void Selectable::OnUiEnable() {
  Enabled().push_back(this);
  // Makes the next update show the state at once instead of fading into it.
  _stateShown = false;
}

void Selectable::OnUiDisable() {
  std::erase(Enabled(), this);
  // A release during the disabled time may not arrive, and a kept flag would leave the control
  // pressed when it returns.
  _pointerDown = _pointerInside = false;
  _scale = 1.0f;
  if (Graphic* g = targetGraphic.get(); g && transition == Transition::ColorTint) g->CrossFadeColor(Color::White(), 0, true);
}

bool Selectable::IsInteractable() const { return _interactable && CanvasGroup::InteractableFor(*gameObject()); }

void Selectable::OnPointerDown(PointerEventData&) {
  _pointerDown = true;
  // A press counts as inside even when no enter event came before it. Sliding off then ends the
  // pressed look, and sliding back restores it while _pointerDown holds.
  _pointerInside = true;
}
void Selectable::OnPointerUp(PointerEventData&) { _pointerDown = false; }
void Selectable::OnPointerEnter(PointerEventData&) { _pointerInside = true; }
void Selectable::OnPointerExit(PointerEventData&) { _pointerInside = false; }

Selectable::State Selectable::ComputeState() const {
  // Tested first, so a control disabled in mid-press looks disabled.
  if (!IsInteractable()) return State::Disabled;
  if (IsPressed()) return State::Pressed;
  return State::Normal;
}

void Selectable::ApplyState(bool instant) {
  if (transition != Transition::ColorTint) return;
  Graphic* g = targetGraphic.get();
  if (!g) return;
  Color c = colors.normalColor;
  if (_state == State::Pressed) c = colors.pressedColor;
  if (_state == State::Disabled) c = colors.disabledColor;
  g->CrossFadeColor(Scaled(c, colors.colorMultiplier), instant ? 0.0f : colors.fadeDuration, true, true);
}

void Selectable::UpdateTransition() {
  const State s = ComputeState();
  if (s != _state || !_stateShown) {
    const bool instant = !_stateShown;
    _state = s;
    _stateShown = true;
    ApplyState(instant);
  }
  const float target = _state == State::Pressed ? pressedScale : 1.0f;
  if (_scale != target) {
    // The whole change takes scaleDuration: from 1 to 0.94 in 0.08 s, a frame of 0.016 s moves 0.2
    // * 0.06 = 0.012, so five frames. The min and max below stop it at the target.
    const float step = scaleDuration > 0 ? Time::unscaledDeltaTime() / scaleDuration * std::abs(1.0f - pressedScale) : 1.0f;
    _scale = _scale < target ? std::min(target, _scale + step) : std::max(target, _scale - step);
  }
}

void Selectable::UpdateAllTransitions() {
  // Transitions only tint graphics and run no game code, so the list cannot change meanwhile.
  for (Selectable* s : Enabled()) s->UpdateTransition();
}

void Selectable::VisitFields(FieldVisitor& v) {
  v("interactable", _interactable);
  v("transition", transition);
  v("colors", colors);
  v("targetGraphic", targetGraphic);
  v("pressedScale", pressedScale);
  v("scaleDuration", scaleDuration);
}

}  // namespace engine::ui
