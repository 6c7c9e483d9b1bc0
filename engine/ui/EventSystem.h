#pragma once
// Routes the primary pointer (mouse button 0 or the first touch) to the UI: pointer down, up,
// click, begin-drag, drag, end-drag (and enter / exit while pressed) go to the topmost
// graphic under the pointer that the pointer can hit, through the handler interfaces of
// EventHandlers.h. Canvas groups with blocksRaycasts off let the pointer through.
//
// A press that lands on the UI is the UI's: game code that reacts to the pointer itself (a
// swing) checks pressStartedOnUI() or IsPointerOverUI() first.

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/EventHandlers.h"

namespace engine::ui {

struct UiCanvasWalk;

class EventSystem {
 public:
  static constexpr float DEFAULT_DRAG_THRESHOLD = 10.0f;  // pixels at 160 dpi
  static constexpr double DOUBLE_CLICK_TIME = 0.3;        // unscaled seconds

  // The running UI's event system (null without an engine).
  static EventSystem* current();

  // True when a UI graphic that takes the pointer is under it (this frame's position).
  static bool IsPointerOverUI();
  // True from the frame a press lands on the UI until the frame it is released, inclusive.
  static bool pressStartedOnUI();
  // The press in progress, if any, belongs to the UI from now until it is released: a screen
  // that opens under a finger already down (a full-screen ad) takes that press from the game.
  static void ClaimPress();
  static GameObject* currentSelectedGameObject();
  static void SetSelectedGameObject(GameObject* object);
  // Pixels the pointer must move from the press before a drag starts (scaled with the dpi).
  static float dragThreshold();
  static void SetDragThreshold(float pixels);
  // Objects hit at a screen point, topmost first (the layout is brought up to date first).
  static std::vector<GameObject*> RaycastAll(Vec2 screenPoint);
  static GameObject* RaycastTop(Vec2 screenPoint);
  // The pointer as the UI sees it.
  static const PointerEventData* pointer();

  // UI system use: one frame of pointer input over the current canvas walks.
  void Process(const std::vector<UiCanvasWalk>& walks);
  static GameObject* Hit(const std::vector<UiCanvasWalk>& walks, Vec2 point, std::vector<GameObject*>* all = nullptr);
  void Select(GameObject* object);
  GameObject* selected() const { return _selected.get(); }
  void Reset();

 private:
  void Press(GameObject* hit);
  void Move(GameObject* hit);
  void Drag();
  void Release(GameObject* hit);
  void EnterExit(GameObject* newEnter);

  PointerEventData _pointer;
  bool _hasPosition = false;
  bool _overUI = false;
  bool _pressOnUI = false;
  Ref<GameObject> _selected;
  Ref<GameObject> _lastClicked;
  float _dragThreshold = DEFAULT_DRAG_THRESHOLD;
  bool _customThreshold = false;
};

}  // namespace engine::ui
