#pragma once
// Pointer events of the UI. A component receives an event by implementing the matching
// interface; the event system sends each event to the nearest object, from the one under the
// pointer up through its parents, that has an enabled component implementing it.

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine::ui {

struct PointerEventData {
  Vec2 position{0, 0};       // screen pixels, origin bottom-left
  Vec2 delta{0, 0};          // pixels moved since the last frame
  Vec2 pressPosition{0, 0};  // where the press began
  int button = 0;
  int clickCount = 0;        // 2 on a double click
  double clickTime = 0;      // unscaled seconds of the last click
  bool eligibleForClick = false;
  bool dragging = false;
  // A drag handler may clear this when the drag starts (at the press) to begin dragging at
  // once, without waiting for the pointer to move past the drag threshold.
  bool useDragThreshold = true;
  Ref<GameObject> pointerEnter;     // object under the pointer with an enter handler
  Ref<GameObject> pointerPress;     // object that took the press (down or click handler)
  Ref<GameObject> rawPointerPress;  // object hit by the press
  Ref<GameObject> pointerDrag;      // object receiving the drag
  Ref<GameObject> pointerCurrentRaycast;  // object hit now
  Ref<GameObject> pointerPressRaycast;    // object hit at the press
};

class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& eventData) = 0;
};
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
class IInitializePotentialDragHandler {
 public:
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& eventData) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& eventData) = 0;
};
class IDropHandler {
 public:
  virtual ~IDropHandler() = default;
  virtual void OnDrop(PointerEventData& eventData) = 0;
};
// The selected object changes (input fields take the keyboard while selected).
class ISelectHandler {
 public:
  virtual ~ISelectHandler() = default;
  virtual void OnSelect() = 0;
};
class IDeselectHandler {
 public:
  virtual ~IDeselectHandler() = default;
  virtual void OnDeselect() = 0;
};

}  // namespace engine::ui
