/*
 * Turns each frame's mouse button 0 state and the canvas walks into handler calls on UI objects.
 * Process() finds the topmost hit and hands it to Press(), then Move() and Drag(), then Release(),
 * which all work on one shared _pointer. The press and drag targets are picked when the button
 * goes down and kept for later frames, while the object under the pointer is looked up afresh each
 * frame. The static functions forward to the running UI's event system and give an empty or
 * default answer, or do nothing, when there is none.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTraversal.h"

namespace engine::ui {

namespace {

// Enabled components of `object` implementing I; gathered first so a handler may add or
// remove components while the others run.
template <class I>
std::vector<Ref<Component>> HandlersOn(GameObject* object) {
  std::vector<Ref<Component>> out;
  if (!object || !object->activeInHierarchy()) return out;
  for (const auto& c : object->components())
    if (dynamic_cast<I*>(c.get()) && c->isActiveAndEnabled()) out.emplace_back(c.get());
  return out;
}

// The result says whether handlers were found at the start, not whether each was called. A null or
// inactive object gives false.
template <class I, class F>
bool Execute(GameObject* object, F&& call) {
  const auto handlers = HandlersOn<I>(object);
  for (const auto& h : handlers) {
    Component* c = h.get();
    // A handler that ran earlier may have disabled or removed this one since the list was
    // gathered, so it is checked again.
    if (c && c->isActiveAndEnabled()) call(*dynamic_cast<I*>(c));
  }
  return !handlers.empty();
}

// The nearest object from `object` up through its parents with an enabled handler I.
template <class I>
GameObject* HandlerFor(GameObject* object) {
  for (Transform* t = object ? object->transform() : nullptr; t; t = t->parent()) {
    GameObject* go = t->gameObject();
    // An inactive object is passed over without ending the search: a parent further up may still
    // be active.
    if (!go->activeInHierarchy()) continue;
    for (const auto& c : go->components())
      if (dynamic_cast<I*>(c.get()) && c->isActiveAndEnabled()) return go;
  }
  return nullptr;
}

// Only the nearest object with a handler gets the event; its parents do not. It is returned so
// that Press() can remember it as the press target.
template <class I, class F>
GameObject* ExecuteHierarchy(GameObject* object, F&& call) {
  GameObject* target = HandlerFor<I>(object);
  if (target) Execute<I>(target, call);
  return target;
}

// Climbs from `a` until it meets an ancestor of `b`. Null when either is missing or nothing is
// shared, in which case EnterExit() walks both chains to the top.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
  if (!a || !b) return nullptr;
  for (Transform* t = a->transform(); t; t = t->parent())
    if (b->transform()->IsChildOf(*t)) return t->gameObject();
  return nullptr;
}

}  // namespace

// ---- static facade -------------------------------------------------------------------------

EventSystem* EventSystem::current() {
  UiSystem* ui = UiSystem::Current();
  return ui ? &ui->eventSystem() : nullptr;
}

bool EventSystem::IsPointerOverUI() {
  const EventSystem* es = current();
  return es && es->_overUI;
}

bool EventSystem::pressStartedOnUI() {
  const EventSystem* es = current();
  return es && es->_pressOnUI;
}

// Sets only the flag: no handler is called and the targets of the press stay as they are. With no
// button down there is no press to claim, so the call does nothing.
void EventSystem::ClaimPress() {
  EventSystem* es = current();
  if (es && (Input::GetMouseButton(0) || Input::GetMouseButtonDown(0))) es->_pressOnUI = true;
}

GameObject* EventSystem::currentSelectedGameObject() {
  const EventSystem* es = current();
  return es ? es->_selected.get() : nullptr;
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
  if (EventSystem* es = current()) es->Select(object);
}

// A threshold set by hand is returned unscaled. The default grows with the dpi but does not shrink
// below its base: 20 pixels at 320 dpi, 10 at 160 and still 10 at 80.
float EventSystem::dragThreshold() {
  const EventSystem* es = current();
  if (es && es->_customThreshold) return es->_dragThreshold;
  return DEFAULT_DRAG_THRESHOLD * std::max(1.0f, Screen::dpi() / 160.0f);
}

void EventSystem::SetDragThreshold(float pixels) {
  if (EventSystem* es = current()) {
    es->_dragThreshold = std::max(0.0f, pixels);
    es->_customThreshold = true;
  }
}

std::vector<GameObject*> EventSystem::RaycastAll(Vec2 screenPoint) {
  std::vector<GameObject*> all;
  if (UiSystem* ui = UiSystem::Current()) Hit(ui->RefreshWalks(), screenPoint, &all);
  return all;
}

GameObject* EventSystem::RaycastTop(Vec2 screenPoint) {
  UiSystem* ui = UiSystem::Current();
  return ui ? Hit(ui->RefreshWalks(), screenPoint) : nullptr;
}

const PointerEventData* EventSystem::pointer() {
  const EventSystem* es = current();
  return es ? &es->_pointer : nullptr;
}

// ---- hits ----------------------------------------------------------------------------------

GameObject* EventSystem::Hit(const std::vector<UiCanvasWalk>& walks, Vec2 point, std::vector<GameObject*>* all) {
  GameObject* top = nullptr;
  // Last drawn is on top: canvases from the highest order, items from the last.
  for (auto w = walks.rbegin(); w != walks.rend(); ++w) {
    for (auto it = w->items.rbegin(); it != w->items.rend(); ++it) {
      const UiDrawItem& item = *it;
      if (!item.graphic->raycastTarget || !item.raycastable) continue;
      if (item.clipped && !item.clip.Contains(point)) continue;
      if (!item.rect->ContainsWorldPoint(point, false)) continue;  // the walk laid everything out
      GameObject* go = item.graphic->gameObject();
      // Without a list the first hit settles it; with one, the search goes on and the first hit is
      // still the result.
      if (!all) return go;
      if (!top) top = go;
      all->push_back(go);
    }
  }
  return top;
}

// ---- dispatch ------------------------------------------------------------------------------

void EventSystem::Reset() {
  // Drops a press or drag in progress without sending up, exit, end-drag or deselect events. A
  // custom drag threshold survives.
  _pointer = PointerEventData{};
  _hasPosition = false;
  _overUI = false;
  _pressOnUI = false;
  _selected.Reset();
  _lastClicked.Reset();
}

void EventSystem::Select(GameObject* object) {
  GameObject* old = _selected.get();
  if (old == object) return;
  // Stored before the handlers run, so an OnDeselect() that asks for the selection already sees
  // the new one.
  _selected.Reset(object);
  Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
  // OnDeselect() may have selected something else; `object` is then no longer the selection and
  // must not be told it is.
  if (_selected.get() == object) Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::Process(const std::vector<UiCanvasWalk>& walks) {
  const Vec2 position = Input::mousePosition();
  const bool down = Input::GetMouseButtonDown(0);
  const bool up = Input::GetMouseButtonUp(0);
  const bool held = Input::GetMouseButton(0);
  // The flag is kept through the release frame, where `up` is still set, and falls on the next
  // frame without a button.
  if (!held && !up) _pressOnUI = false;

  // The first frame has no earlier position, so its delta is zero rather than a jump from the
  // origin.
  _pointer.delta = _hasPosition ? position - _pointer.position : Vec2(0);
  _pointer.position = position;
  _hasPosition = true;
  GameObject* hit = Hit(walks, position);
  _pointer.pointerCurrentRaycast.Reset(hit);
  _overUI = hit != nullptr;

  if (down) Press(hit);
  // Press() has already handled enter and exit in its own frame. In the release frame this runs
  // before Release(), so the last movement still reaches the drag handlers.
  if (!down && (held || up)) {
    Move(hit);
    Drag();
  }
  if (up) Release(hit);
}

// Exits run from the old object upwards, then enters from the new one upwards, both stopping below
// the shared ancestor. Moving between two buttons of one panel exits the first and enters the
// second, while the panel hears nothing.
void EventSystem::EnterExit(GameObject* newEnter) {
  GameObject* old = _pointer.pointerEnter.get();
  if (old == newEnter) return;
  GameObject* root = CommonRoot(old, newEnter);
  for (Transform* t = old ? old->transform() : nullptr; t && t->gameObject() != root; t = t->parent())
    Execute<IPointerExitHandler>(t->gameObject(), [&](IPointerExitHandler& h) { h.OnPointerExit(_pointer); });
  _pointer.pointerEnter.Reset(newEnter);
  for (Transform* t = newEnter ? newEnter->transform() : nullptr; t && t->gameObject() != root; t = t->parent())
    Execute<IPointerEnterHandler>(t->gameObject(), [&](IPointerEnterHandler& h) { h.OnPointerEnter(_pointer); });
}

void EventSystem::Press(GameObject* hit) {
  PointerEventData& p = _pointer;
  p.eligibleForClick = true;
  p.delta = Vec2(0);
  p.dragging = false;
  p.useDragThreshold = true;
  p.pressPosition = p.position;
  p.pointerPressRaycast.Reset(hit);
  _pressOnUI = hit != nullptr;

  // A press anywhere but on the selected object (or its parts) ends its selection.
  if (GameObject* sel = _selected.get()) {
    if (!hit || !hit->transform()->IsChildOf(*sel->transform())) Select(nullptr);
  }
  EnterExit(hit);
  GameObject* pressed = ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(p); });
  // With no pointer-down handler in the chain, the click handler becomes the press target, so that
  // Release() can match it.
  if (!pressed) pressed = HandlerFor<IPointerClickHandler>(hit);
  p.pointerPress.Reset(pressed);
  p.rawPointerPress.Reset(hit);
  GameObject* drag = HandlerFor<IDragHandler>(hit);
  p.pointerDrag.Reset(drag);
  if (drag) Execute<IInitializePotentialDragHandler>(drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(p); });
}

void EventSystem::Move(GameObject* hit) {
  // Enter and exit follow the finger while it is down (there is no hover on a touch screen).
  EnterExit(hit);
}

void EventSystem::Drag() {
  PointerEventData& p = _pointer;
  GameObject* drag = p.pointerDrag.get();
  // No movement means no drag event, even in the middle of a drag.
  if (!drag || p.delta == Vec2(0)) return;
  // Distance is measured from the press position, not per frame, so slow movement adds up: five
  // frames of 2 pixels in one direction reach a threshold of 10.
  if (!p.dragging && (!p.useDragThreshold || glm::length(p.position - p.pressPosition) >= dragThreshold())) {
    Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(p); });
    p.dragging = true;
  }
  if (!p.dragging) return;
  // Once dragging, the press is no longer a click on whatever took it.
  if (GameObject* pressed = p.pointerPress.get(); pressed != drag) {
    Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
    p.eligibleForClick = false;
    p.pointerPress.Reset();
    p.rawPointerPress.Reset();
  }
  // Read again because the handlers above may have changed the drag target.
  if (GameObject* d = p.pointerDrag.get()) Execute<IDragHandler>(d, [&](IDragHandler& h) { h.OnDrag(p); });
}

void EventSystem::Release(GameObject* hit) {
  PointerEventData& p = _pointer;
  GameObject* pressed = p.pointerPress.get();
  Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
  GameObject* clickHandler = HandlerFor<IPointerClickHandler>(hit);
  // A click needs the press target to be the nearest click handler under the release point. If a
  // child took the pointer-down and only its parent handles clicks, the two differ and no click is
  // sent.
  if (pressed && pressed == clickHandler && p.eligibleForClick) {
    const double now = Time::unscaledTime();
    // Clicks on one object at 0.0, 0.2 and 0.6 seconds count 1, 2 and 1, as the last gap of 0.4 is
    // over the limit.
    p.clickCount = (_lastClicked.get() == pressed && now - p.clickTime < DOUBLE_CLICK_TIME) ? p.clickCount + 1 : 1;
    p.clickTime = now;
    _lastClicked.Reset(pressed);
    Execute<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(p); });
  } else if (p.pointerDrag && p.dragging) {
    ExecuteHierarchy<IDropHandler>(hit, [&](IDropHandler& h) { h.OnDrop(p); });
  }
  p.eligibleForClick = false;
  p.pointerPress.Reset();
  p.rawPointerPress.Reset();
  // `dragging` is cleared only afterwards, so OnEndDrag() still sees it set, but the press targets
  // are already gone.
  if (GameObject* d = p.pointerDrag.get(); d && p.dragging)
    Execute<IEndDragHandler>(d, [&](IEndDragHandler& h) { h.OnEndDrag(p); });
  p.dragging = false;
  p.pointerDrag.Reset();
  EnterExit(nullptr);  // the finger lifts: nothing is under it any more
}

}  // namespace engine::ui
