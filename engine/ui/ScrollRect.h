#pragma once
// A scroll view: dragging moves `content` inside `viewport` (the element itself when unset)
// along the enabled axes; on release the content glides on (inertia, slowed by
// decelerationRate per second) and, with Elastic movement, springs back inside the view
// (elasticity = seconds of the spring). Positions are the content's anchoredPosition, in its
// parent's units.

#include "engine/data/FieldVisitor.h"
#include "engine/data/RefField.h"
#include "engine/events/Event.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiBehaviour.h"

namespace engine::ui {

class RectTransform;

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public UiBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
  PLIMSETT_COMPONENT(ScrollRect)

 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;        // seconds
  bool inertia = true;
  float decelerationRate = 0.135f;  // fraction of the speed kept after one second
  Event<Vec2> onValueChanged;     // normalized position

  Vec2 velocity() const { return _velocity; }
  void SetVelocity(Vec2 v) { _velocity = v; }
  void StopMovement() { _velocity = Vec2(0); }
  bool isDragging() const { return _dragging; }

  // 0 = left / bottom end, 1 = right / top end.
  Vec2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
  void SetNormalizedPosition(Vec2 v);
  float horizontalNormalizedPosition() const;
  float verticalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float v) { SetNormalizedPositionOnAxis(v, 0); }
  void SetVerticalNormalizedPosition(float v) { SetNormalizedPositionOnAxis(v, 1); }

  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void LateUpdate() override;
  void VisitFields(FieldVisitor& v) override;

 protected:
  void OnUiDisable() override;

 private:
  struct Bounds {
    Vec2 min{0, 0}, max{0, 0};
    Vec2 size() const { return max - min; }
  };
  RectTransform* ViewRect() const;
  // Content and view bounds in the view's local space.
  void UpdateBounds(Bounds& view, Bounds& contentBounds) const;
  Vec2 CalculateOffset(const Bounds& view, const Bounds& contentBounds, Vec2 delta) const;
  void SetContentAnchoredPosition(Vec2 position);
  void SetNormalizedPositionOnAxis(float value, int axis);
  float NormalizedOnAxis(int axis) const;

  Vec2 _velocity{0, 0};
  bool _dragging = false;
  Vec2 _pointerStartLocal{0, 0};
  Vec2 _contentStartPosition{0, 0};
  Vec2 _prevPosition{0, 0};
  bool _hasPrev = false;
  Vec2 _lastNormalized{-1, -1};
};

}  // namespace engine::ui

PLIMSETT_ENUM_NAMES(engine::ui::MovementType, {engine::ui::MovementType::Unrestricted, "Unrestricted"},
                    {engine::ui::MovementType::Elastic, "Elastic"}, {engine::ui::MovementType::Clamped, "Clamped"})
