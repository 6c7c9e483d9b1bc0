/*
 * Turns a press and drag into a direction of length at most 1 and moves the handle to match.
 * OnPointerDown starts the hold and, for a floating stick, centres the ring under the pointer;
 * Follow then recomputes the input on each drag. Release zeroes it and puts a moved ring back at
 * its rest position.
 */
#include "engine/ui/Joystick.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

PLIMSETT_REGISTER_COMPONENT(Joystick)

RectTransform* Joystick::Ring() const {
  if (RectTransform* b = background.get()) return b;
  return rectTransform();
}

void Joystick::Start() {
  if (RectTransform* ring = Ring(); ring && floating) {
    _restPosition = ring->anchoredPosition();
    _hasRest = true;
    // Only a separate ring is hidden; deactivating the joystick's own object would stop it
    // receiving presses.
    if (hideWhenReleased && ring != rectTransform()) ring->gameObject()->SetActive(false);
  }
}

void Joystick::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void Joystick::OnPointerDown(PointerEventData& e) {
  if (e.button != 0) return;
  _pressed = true;
  RectTransform* ring = Ring();
  if (floating && ring && ring != rectTransform()) {
    // Covers a press with no rest position saved yet, since the move below would lose it.
    if (!_hasRest) {
      _restPosition = ring->anchoredPosition();
      _hasRest = true;
    }
    ring->gameObject()->SetActive(true);
    const Vec2 centre = ring->worldCenter();
    // Shifts by the distance from the centre, so the ring's pivot need not be in its middle.
    ring->SetPosition(ring->position() + Vec3(e.position - centre, 0));
  }
  Follow(e.position);
}

void Joystick::OnDrag(PointerEventData& e) {
  if (_pressed) Follow(e.position);
}

void Joystick::OnPointerUp(PointerEventData&) { Release(); }

void Joystick::OnUiDisable() { Release(); }

void Joystick::Follow(Vec2 screenPoint) {
  RectTransform* ring = Ring();
  if (!ring) return;
  const Rect r = ring->rect();
  const Vec2 centre(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
  const Vec2 radius = Vec2(r.width, r.height) * 0.5f;
  // The lower bounds keep the division below away from zero.
  const Vec2 range = glm::max(radius * std::max(handleRange, 1e-3f), Vec2(1e-3f));
  Vec2 input = (ring->WorldToLocal(screenPoint) - centre) / range;
  if (axisOptions == AxisOptions::Horizontal) input.y = 0;
  if (axisOptions == AxisOptions::Vertical) input.x = 0;
  const float length = glm::length(input);
  // With a range of 100, a point 150 to the right gives 1.5, cut to 1, and the handle stops at
  // 100.
  if (length > 1.0f) input /= length;
  // Input past the dead zone is not rescaled: with 0.2, a length of 0.19 gives 0 and 0.21 stays
  // 0.21.
  if (length < deadZone) input = Vec2(0);
  _input = input;
  if (RectTransform* h = handle.get()) h->SetAnchoredPosition(input * range);
}

void Joystick::Release() {
  _pressed = false;
  _input = Vec2(0);
  if (RectTransform* h = handle.get()) h->SetAnchoredPosition({0, 0});
  RectTransform* ring = Ring();
  if (floating && ring && ring != rectTransform() && _hasRest) {
    ring->SetAnchoredPosition(_restPosition);
    if (hideWhenReleased) ring->gameObject()->SetActive(false);
  }
}

void Joystick::VisitFields(FieldVisitor& v) {
  v("background", background);
  v("handle", handle);
  v("handleRange", handleRange);
  v("deadZone", deadZone);
  v("axisOptions", axisOptions);
  v("floating", floating);
  v("hideWhenReleased", hideWhenReleased);
}

}  // namespace engine::ui
