#pragma once
// The store's pager. The pages lie side by side in one horizontal strip (the scroll view's
// content, laid out by a grid whose cell is one page); the scroll view drags the strip, and
// on release this component decides which page to go to and glides the strip there, so it
// always comes to rest exactly on a page. The arrow buttons glide one page at a time. Glides
// run on real time: a paused game still pages.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/events/Event.h"
#include "engine/ui/EventHandlers.h"

namespace engine::ui {
class CanvasGroup;
class RectTransform;
class ScrollRect;
}  // namespace engine::ui

namespace game {

class StoreScrollSnap : public engine::Component,
                        public engine::ui::IBeginDragHandler,
                        public engine::ui::IDragHandler,
                        public engine::ui::IEndDragHandler {
  PLIMSETT_COMPONENT(StoreScrollSnap)

 public:
  // Raised with the new cell index on every page change.
  engine::Event<int> OnChangeIndex;
  // Raised when a drag begins or an arrow is used.
  engine::Event<> OnStartDrag;

  // The store calls it once the strip's pages exist.
  void Init();
  int CurrentIndex() const { return _actualIndex; }
  // Glides to page `newCellIndex` (clamped to the pages unless wrapping around).
  void SnapToIndex(int newCellIndex);
  // Jumps to page `newCellIndex` without a glide; an index outside the pages keeps the page.
  void MoveToIndex(int newCellIndex);
  void SnapToNext();
  void SnapToPrev();

  // Active pages under the strip (each page container carries a layout element).
  int LayoutElementCount() const;
  // Highest page the view can start at: one less than the page count for a one-page view.
  int CalculateMaxIndex() const;
  bool IsLerping() const { return _isLerping; }
  engine::Vec2 TargetPosition() const { return targetPosition; }

  void OnBeginDrag(engine::ui::PointerEventData& e) override;
  void OnDrag(engine::ui::PointerEventData& e) override;
  void OnEndDrag(engine::ui::PointerEventData& e) override;

  void VisitFields(engine::FieldVisitor& v) override;
  void Start() override;
  void OnDestroy() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  engine::Vec2 TargetOf(int index) const;
  float StripX() const;
  void SetStripX(float x);
  // Pages the strip has been pulled away from its rest position (unsigned).
  float PagesPulled() const;
  int ScrollingAmount() const;
  void ChangeIndex(int value);
  void UpdateArrows();
  void StartGlide();
  void EndGlide();

  int _startingIndex = 0;
  // Off in the store. On: an index past either end wraps to the other end.
  bool _wrapAround = false;
  float _lerpTimeMilliSeconds = 200.0f;  // milliseconds of real time per glide
  float _triggerPercent = 5.0f;          // percent of a page a slow drag must move to change the page
  float _triggerAcceleration = 1.0f;     // pixels per millisecond: a faster drag changes the page
  engine::Ref<engine::GameObject> _leftNavigationButton;
  engine::Ref<engine::GameObject> _rightNavigationButton;

  engine::Vec2 targetPosition{0, 0};  // strip position where the current glide ends
  int _actualIndex = 0;
  int _cellIndex = 0;
  engine::Ref<engine::ui::ScrollRect> _scrollRect;
  engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
  engine::Ref<engine::ui::RectTransform> _content;
  engine::Vec2 _cellSize{0, 0};  // canvas units; x is one page width
  bool _indexChangeTriggered = false;
  bool _isLerping = false;
  double _lerpStartedAt = 0.0;  // real seconds
  engine::Vec2 _releasedPosition{0, 0};
  engine::EventHandle _leftClick, _rightClick;
};

}  // namespace game
