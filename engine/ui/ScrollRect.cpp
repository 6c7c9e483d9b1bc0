/*
 * Scrolls by moving the content's anchoredPosition, with every overshoot measured in the view's
 * local space. OnBeginDrag stores where the pointer and the content were, OnDrag places the
 * content from those two points, and OnEndDrag only drops the flag, which leaves the content to
 * LateUpdate. LateUpdate then springs or glides it while no drag runs, and during a drag measures
 * the speed that the glide will start with. CalculateOffset serves both paths and relies on the
 * padded bounds of UpdateBounds.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/data/ComponentRegistry.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

PLIMSETT_REGISTER_COMPONENT(ScrollRect)

namespace {

// Critically damped spring towards `target` (seconds to get there roughly `smoothTime`).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // The floor keeps omega finite when elasticity is 0.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  // Approximates exp(-x) and stays between 0 and 1 for any positive x, so a long frame cannot make
  // the spring blow up.
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // True when the step reached or passed the target from either side; snapping there stops the
  // spring from swinging to and fro.
  if ((target - current > 0.0f) == (output > target)) {
    output = target;
    velocity = 0.0f;
  }
  return output;
}

// How far content pulled `overStretching` beyond its end is drawn: less and less as it goes.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  const float sign = overStretching < 0 ? -1.0f : 1.0f;
  // Follows the pull closely at first and never reaches viewSize: with a view of 400, a pull of
  // 100 gives 100 * 0.55 / 400 = 0.1375, and 1 - 1 / 1.1375 of 400 is about 48.
  return (1.0f - 1.0f / (std::abs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize * sign;
}

}  // namespace

RectTransform* ScrollRect::ViewRect() const {
  if (RectTransform* v = viewport.get()) return v;
  return rectTransform();
}

void ScrollRect::UpdateBounds(Bounds& view, Bounds& cb) const {
  RectTransform* v = ViewRect();
  RectTransform* c = content.get();
  view = Bounds{};
  cb = Bounds{};
  if (!v) return;
  const Rect r = v->rect();
  view.min = {r.x, r.y};
  view.max = {r.x + r.width, r.y + r.height};
  // Without content both boxes are equal, so no offset arises and nothing counts as hidden.
  if (!c) {
    cb = view;
    return;
  }
  Vec3 corners[4];
  c->GetWorldCorners(corners);
  // Going through the world corners takes in the content's own scale and rotation; the box is then
  // the extent of all four.
  cb.min = cb.max = v->WorldToLocal(Vec2(corners[0]));
  for (int i = 1; i < 4; ++i) {
    const Vec2 p = v->WorldToLocal(Vec2(corners[i]));
    cb.min = glm::min(cb.min, p);
    cb.max = glm::max(cb.max, p);
  }
  // Content smaller than the view rests where its pivot says.
  const Vec2 excess = view.size() - cb.size();
  const Vec2 pivot = c->pivot();
  for (int axis = 0; axis < 2; ++axis) {
    // Pads the box to the view's size. With a view 300 high, content 200 high and pivot y = 1, min
    // drops by 100 and max stays, so content touching the top edge counts as in place.
    if (excess[axis] > 0) {
      cb.min[axis] -= excess[axis] * pivot[axis];
      cb.max[axis] += excess[axis] * (1.0f - pivot[axis]);
    }
  }
}

// The shift that closes the gap left after moving the content by `delta`. With a view from 0 to
// 300 and content from 20 to 520, the left edge lies 20 inside and the result is -20. Padded
// content is no smaller than the view, so an axis has a gap on one side at most.
Vec2 ScrollRect::CalculateOffset(const Bounds& view, const Bounds& cb, Vec2 delta) const {
  Vec2 offset(0);
  if (movementType == MovementType::Unrestricted) return offset;
  const Vec2 mn = cb.min + delta, mx = cb.max + delta;
  if (horizontal) {
    if (mn.x > view.min.x) offset.x = view.min.x - mn.x;
    else if (mx.x < view.max.x) offset.x = view.max.x - mx.x;
  }
  if (vertical) {
    if (mx.y < view.max.y) offset.y = view.max.y - mx.y;
    else if (mn.y > view.min.y) offset.y = view.min.y - mn.y;
  }
  return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vec2 position) {
  RectTransform* c = content.get();
  if (!c) return;
  const Vec2 current = c->anchoredPosition();
  if (!horizontal) position.x = current.x;
  if (!vertical) position.y = current.y;
  if (position != current) c->SetAnchoredPosition(position);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
  if (e.button != 0) return;
  // Pressing catches gliding content even if no drag follows.
  _velocity = Vec2(0);
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (e.button != 0 || !isActiveAndEnabled() || !content || !ViewRect()) return;
  // From the press point: the content takes up the finger's whole movement, threshold included.
  _pointerStartLocal = ViewRect()->WorldToLocal(e.pressPosition);
  _contentStartPosition = content->anchoredPosition();
  _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!_dragging || e.button != 0 || !content || !ViewRect()) return;
  const Vec2 local = ViewRect()->WorldToLocal(e.position);
  // Computed from the start of the drag rather than added up event by event, so an overshoot held
  // back now is not lost when the pointer returns.
  Vec2 position = _contentStartPosition + (local - _pointerStartLocal);
  Bounds view, cb;
  UpdateBounds(view, cb);
  // The bounds were measured where the content is now, so delta must be relative to that place and
  // not to the drag's start.
  const Vec2 offset = CalculateOffset(view, cb, position - content->anchoredPosition());
  position += offset;
  if (movementType == MovementType::Elastic) {
    // The full offset has just put the content at the edge; this gives part of the pull back. An
    // offset of -100 in a view of 400 leaves it about 48 past the edge.
    if (offset.x != 0) position.x -= RubberDelta(offset.x, view.size().x);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, view.size().y);
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
  if (e.button != 0) return;
  _dragging = false;
}

void ScrollRect::OnUiDisable() {
  _dragging = false;
  _velocity = Vec2(0);
  // The stored position is stale after a pause, and measuring from it would produce a false speed.
  _hasPrev = false;
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.get();
  if (!c) return;
  const float dt = Time::unscaledDeltaTime();
  Bounds view, cb;
  UpdateBounds(view, cb);
  const Vec2 offset = CalculateOffset(view, cb, Vec2(0));
  if (!_dragging && dt > 0 && (offset != Vec2(0) || _velocity != Vec2(0))) {
    Vec2 position = c->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      if (movementType == MovementType::Elastic && offset[axis] != 0) {
        float speed = _velocity[axis];
        // The target is the position with the gap closed; `speed` is updated by reference and
        // carried to the next frame.
        position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity, dt);
        if (std::abs(speed) < 1.0f) speed = 0;
        _velocity[axis] = speed;
      } else if (inertia) {
        // The power makes the slowing independent of the frame rate: two steps of half a second
        // keep 0.367 * 0.367, the same 0.135 as one full second.
        _velocity[axis] *= std::pow(decelerationRate, dt);
        if (std::abs(_velocity[axis]) < 1.0f) _velocity[axis] = 0;
        position[axis] += _velocity[axis] * dt;
      } else {
        _velocity[axis] = 0;
      }
    }
    if (movementType == MovementType::Clamped) {
      // Passes this frame's move as delta because `view` and `cb` were taken before it.
      const Vec2 clamp = CalculateOffset(view, cb, position - c->anchoredPosition());
      position += clamp;
    }
    SetContentAnchoredPosition(position);
  }
  if (_dragging && inertia && dt > 0 && _hasPrev) {
    const Vec2 newVelocity = (c->anchoredPosition() - _prevPosition) / dt;
    // Smooths the measured speed: a frame of 1/60 s counts for about 17 percent, one of 0.1 s or
    // longer replaces the old value.
    _velocity = glm::mix(_velocity, newVelocity, std::min(dt * 10.0f, 1.0f));
  }
  if (!horizontal) _velocity.x = 0;
  if (!vertical) _velocity.y = 0;
  const Vec2 normalized = normalizedPosition();
  // _lastNormalized starts at -1, -1, so content resting within its range is reported on the first
  // pass.
  if (normalized != _lastNormalized) {
    _lastNormalized = normalized;
    onValueChanged.Raise(normalized);
  }
  _prevPosition = c->anchoredPosition();
  _hasPrev = true;
}

float ScrollRect::NormalizedOnAxis(int axis) const {
  Bounds view, cb;
  UpdateBounds(view, cb);
  const float hidden = cb.size()[axis] - view.size()[axis];
  if (hidden <= 1e-4f) return view.min[axis] > cb.min[axis] ? 1.0f : 0.0f;
  // With a view from 0 to 300 and content from -100 to 400, 200 units are hidden and 100 of them
  // lie below the view: 0.5.
  return (view.min[axis] - cb.min[axis]) / hidden;
}

float ScrollRect::horizontalNormalizedPosition() const { return NormalizedOnAxis(0); }
float ScrollRect::verticalNormalizedPosition() const { return NormalizedOnAxis(1); }

void ScrollRect::SetNormalizedPosition(Vec2 v) {
  SetNormalizedPositionOnAxis(v.x, 0);
  SetNormalizedPositionOnAxis(v.y, 1);
}

void ScrollRect::SetNormalizedPositionOnAxis(float value, int axis) {
  RectTransform* c = content.get();
  if (!c) return;
  Bounds view, cb;
  UpdateBounds(view, cb);
  const float hidden = cb.size()[axis] - view.size()[axis];
  // The inverse of NormalizedOnAxis: 0.5 with 200 hidden units and a view starting at 0 puts the
  // content's lower end at -100.
  const float contentMin = view.min[axis] - value * hidden;
  Vec2 position = c->anchoredPosition();
  const float target = position[axis] + contentMin - cb.min[axis];
  if (std::abs(position[axis] - target) > 0.01f) {
    position[axis] = target;
    // Written directly, so a script can move the content along an axis that is disabled for
    // dragging.
    c->SetAnchoredPosition(position);
    _velocity[axis] = 0;
  }
}

void ScrollRect::VisitFields(FieldVisitor& v) {
  v("content", content);
  v("viewport", viewport);
  v("horizontal", horizontal);
  v("vertical", vertical);
  v("movementType", movementType);
  v("elasticity", elasticity);
  v("inertia", inertia);
  v("decelerationRate", decelerationRate);
}

}  // namespace engine::ui
