/*
 * Decides which page a drag, an arrow or a direct request leads to, and puts the strip there.
 * Requests end in SnapToIndex, which glides, or MoveToIndex, which jumps; both settle the index
 * first, then notify through ChangeIndex, then move the strip. A glide is only a start position, a
 * target and a start time that LateUpdate turns into a position each frame, with raycasts blocked
 * until it ends. Init has to run before paging, because it finds the strip and measures the page
 * width that the position arithmetic rests on.
 */
#include "game/store/StoreScrollSnap.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/RefField.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/store/StoreEvents.h"

namespace game {

using engine::Vec2;

namespace {
constexpr float REST_TOLERANCE = 0.001f;  // canvas units: the glide has arrived

// Gives null both for a missing object and for one without a button, so callers need a single
// check.
engine::ui::Button* ButtonOn(engine::GameObject* object) {
  return object ? object->GetComponent<engine::ui::Button>() : nullptr;
}
}  // namespace

void StoreScrollSnap::VisitFields(engine::FieldVisitor& v) {
  v("_startingIndex", _startingIndex);
  v("_wrapAround", _wrapAround);
  v("_lerpTimeMilliSeconds", _lerpTimeMilliSeconds);
  v("_triggerPercent", _triggerPercent);
  v("_triggerAcceleration", _triggerAcceleration);
  v("_leftNavigationButton", _leftNavigationButton);
  v("_rightNavigationButton", _rightNavigationButton);
}

void StoreScrollSnap::Start() {
  // The layout binds the arrows to the two glides.
  if (auto* left = ButtonOn(_leftNavigationButton.get())) _leftClick = left->onClick.Subscribe([this] { SnapToPrev(); });
  if (auto* right = ButtonOn(_rightNavigationButton.get()))
    _rightClick = right->onClick.Subscribe([this] { SnapToNext(); });
}

// The click handlers hold a raw `this`, so they have to come off the buttons before this component
// goes. Each button is looked up again, since it may already be gone.
void StoreScrollSnap::OnDestroy() {
  if (auto* left = ButtonOn(_leftNavigationButton.get()); left && _leftClick) left->onClick.Unsubscribe(_leftClick);
  if (auto* right = ButtonOn(_rightNavigationButton.get()); right && _rightClick)
    right->onClick.Unsubscribe(_rightClick);
  _leftClick = _rightClick = {};
}

void StoreScrollSnap::OnDisable() {
  // A glide cut short by closing the store must not leave the strip deaf to the finger.
  if (_isLerping) EndGlide();
  // A flag left over from an unfinished drag would make the next drag change the page however
  // short it was.
  _indexChangeTriggered = false;
}

void StoreScrollSnap::Init() {
  // Both indices start equal and later move by the same difference, so they stay in step.
  _actualIndex = _cellIndex = _startingIndex;
  _scrollRect.Reset(GetComponent<engine::ui::ScrollRect>());
  _canvasGroup.Reset(GetComponent<engine::ui::CanvasGroup>());
  engine::ui::ScrollRect* scroll = _scrollRect.get();
  _content.Reset(scroll ? scroll->content.get() : nullptr);
  engine::ui::RectTransform* content = _content.get();
  if (!content) {
    engine::Log::Error("{}: StoreScrollSnap needs a scroll view with a content strip", gameObject()->path());
    return;
  }
  auto* grid = content->gameObject()->GetComponent<engine::ui::GridLayoutGroup>();
  // Without a grid the whole strip counts as one page.
  _cellSize = grid ? grid->cellSize : content->size();
  SetStripX(TargetOf(_cellIndex).x);
  // The strip is made exactly as wide as its pages: four pages of 1000 units give 4000.
  content->SetSizeDelta({_cellSize.x * static_cast<float>(LayoutElementCount()), content->sizeDelta().y});
  // Besides placing the strip, this sets the arrows and sends the first index to the listeners.
  if (_startingIndex < LayoutElementCount()) MoveToIndex(_startingIndex);
}

int StoreScrollSnap::LayoutElementCount() const {
  engine::ui::RectTransform* content = _content.get();
  if (!content) return 0;
  int count = 0;
  for (engine::Transform* child : content->children()) {
    engine::GameObject* go = child->gameObject();
    // A page torn down this frame is still a child until the end of the frame.
    if (go->activeSelf() && !go->isDestroyRequested() && go->GetComponent<engine::ui::LayoutElement>()) ++count;
  }
  return count;
}

int StoreScrollSnap::CalculateMaxIndex() const {
  auto* view = GetComponent<engine::ui::RectTransform>();
  const float viewWidth = view ? view->rect().width : _cellSize.x;
  // Only whole pages count. With five pages of 1000 units, a view 1000 wide gives a highest index
  // of 4, and a view 2500 wide shows two whole pages and gives 3. With no pages the result is
  // negative, which callers have to allow for.
  const int pagesInView = _cellSize.x > 0 ? static_cast<int>(std::floor(viewWidth / _cellSize.x)) : 1;
  return LayoutElementCount() - pagesInView;
}

// The strip moves left as the index grows: page 2 of 1000-unit pages rests at x = -2000. The
// height is passed through unchanged.
Vec2 StoreScrollSnap::TargetOf(int index) const {
  engine::ui::RectTransform* content = _content.get();
  return {-_cellSize.x * static_cast<float>(index), content ? content->anchoredPosition().y : 0.0f};
}

float StoreScrollSnap::StripX() const {
  engine::ui::RectTransform* content = _content.get();
  return content ? content->anchoredPosition().x : 0.0f;
}

void StoreScrollSnap::SetStripX(float x) {
  if (engine::ui::RectTransform* content = _content.get())
    content->SetAnchoredPosition({x, content->anchoredPosition().y});
}

void StoreScrollSnap::MoveToIndex(int newCellIndex) {
  if (newCellIndex < 0 || newCellIndex > CalculateMaxIndex()) {
    // A refused index still goes through the steps below: listeners are told the kept index and
    // the strip is put back at its rest position.
    newCellIndex = _cellIndex;
  } else {
    _actualIndex += newCellIndex - _cellIndex;
    _cellIndex = newCellIndex;
  }
  ChangeIndex(newCellIndex);
  SetStripX(TargetOf(_cellIndex).x);
}

void StoreScrollSnap::SnapToIndex(int newCellIndex) {
  const int maxIndex = CalculateMaxIndex();
  if (maxIndex <= 0 || !_wrapAround) {
    // The upper bound is raised to 0 because std::clamp needs a range that is not reversed, and
    // the highest index is negative when there are no pages.
    newCellIndex = std::clamp(newCellIndex, 0, std::max(0, maxIndex));
  } else {
    const int pages = maxIndex + 1;
    // The remainder of a negative number is negative in C++, hence the added `pages`. With four
    // pages, -1 becomes -1 + 4 = 3, and 4 becomes 0.
    newCellIndex = ((newCellIndex % pages) + pages) % pages;
  }
  _actualIndex += newCellIndex - _cellIndex;
  _cellIndex = newCellIndex;
  ChangeIndex(newCellIndex);
  StartGlide();
}

void StoreScrollSnap::SnapToNext() {
  OnStartDrag.Raise();
  SnapToIndex(_cellIndex + 1);
}

void StoreScrollSnap::SnapToPrev() {
  OnStartDrag.Raise();
  SnapToIndex(_cellIndex - 1);
}

// Runs for every request, also when clamping keeps the current page, so listeners can get the same
// index twice in a row. The arrows are updated first, so they already match when the listeners
// run.
void StoreScrollSnap::ChangeIndex(int value) {
  UpdateArrows();
  OnChangeIndex.Raise(value);
  StoreEvents::OnChangePageIndex().Raise();
}

// Hides the arrow that has nowhere to go: with four pages, index 0 hides the left one and index 3
// the right one.
void StoreScrollSnap::UpdateArrows() {
  if (engine::GameObject* left = _leftNavigationButton.get()) left->SetActive(_actualIndex > 0);
  if (engine::GameObject* right = _rightNavigationButton.get()) right->SetActive(_actualIndex < LayoutElementCount() - 1);
}

// Expects `_cellIndex` to hold the destination already. It starts from wherever the strip is now,
// so a call during a glide continues from there with a fresh clock.
void StoreScrollSnap::StartGlide() {
  _releasedPosition = {StripX(), TargetOf(_cellIndex).y};
  targetPosition = TargetOf(_cellIndex);
  _lerpStartedAt = engine::Time::unscaledTime();
  // Input to the strip is shut off for the length of the glide; EndGlide has to turn it on again.
  if (engine::ui::CanvasGroup* group = _canvasGroup.get()) group->blocksRaycasts = false;
  // The glide owns the strip: the scroll view's own inertia would pull it off the page.
  if (engine::ui::ScrollRect* scroll = _scrollRect.get()) scroll->StopMovement();
  _isLerping = true;
}

void StoreScrollSnap::EndGlide() {
  _isLerping = false;
  if (engine::ui::CanvasGroup* group = _canvasGroup.get()) group->blocksRaycasts = true;
}

void StoreScrollSnap::LateUpdate() {
  if (!_isLerping) return;
  // Repeated each frame, so that no scroll velocity builds up against the position set below.
  if (engine::ui::ScrollRect* scroll = _scrollRect.get()) scroll->StopMovement();
  const double elapsedMs = (engine::Time::unscaledTime() - _lerpStartedAt) * 1000.0;
  // The share of the glide that has passed, held at 1 after a long frame so the strip cannot
  // overshoot. 50 ms of 200 give 0.25, which takes a strip released at -300 and bound for -1000 to
  // -475. A duration of zero or less arrives at once and avoids the division.
  const float t = _lerpTimeMilliSeconds > 0
                      ? std::clamp(static_cast<float>(elapsedMs / _lerpTimeMilliSeconds), 0.0f, 1.0f)
                      : 1.0f;
  SetStripX(_releasedPosition.x + t * (targetPosition.x - _releasedPosition.x));
  // Interpolated floats may miss the target by a rounding error, so arrival is tested with a
  // tolerance.
  if (std::abs(StripX() - targetPosition.x) < REST_TOLERANCE) EndGlide();
}

void StoreScrollSnap::OnBeginDrag(engine::ui::PointerEventData& e) {
  if (e.button != 0) return;
  OnStartDrag.Raise();
}

void StoreScrollSnap::OnDrag(engine::ui::PointerEventData& e) {
  if (e.button != 0) return;
  const float frameMs = engine::Time::unscaledDeltaTime() * 1000.0f;
  const float speed = std::abs(e.delta.x / frameMs);  // pixels per millisecond
  // One fast frame is enough, and the flag then holds until release even if the finger slows down:
  // 32 pixels in 16 ms is 2 pixels per millisecond, above the default of 1. A frame time of zero
  // gives infinity or NaN, which the finite test rejects.
  if (std::isfinite(speed) && speed > _triggerAcceleration) _indexChangeTriggered = true;
}

float StoreScrollSnap::PagesPulled() const {
  if (_cellSize.x <= 0) return 0.0f;
  // Adding the page's offset cancels its rest position. On page 2 of 1000-unit pages, a strip at
  // -2300 leaves -300, which is 0.3 pages.
  return std::abs((StripX() + _cellSize.x * static_cast<float>(_cellIndex)) / _cellSize.x);
}

// How many pages a release moves, once OnEndDrag has decided that it moves at all; less than a
// whole page therefore still counts as one. Past that, the remainder must exceed the trigger
// percentage to add a page: at 5 percent, 1.03 pages give 1 and 1.3 give 2.
int StoreScrollSnap::ScrollingAmount() const {
  const float pulled = PagesPulled();
  const float whole = std::floor(pulled);
  if (whole == 0.0f) return 1;
  return static_cast<int>(whole) + ((pulled - whole) * 100.0f > _triggerPercent ? 1 : 0);
}

void StoreScrollSnap::OnEndDrag(engine::ui::PointerEventData& e) {
  if (e.button != 0) return;
  bool change = false;
  if (_indexChangeTriggered) {
    _indexChangeTriggered = false;
    change = true;
  } else {
    // A slow drag is judged by distance alone: at 5 percent, 0.04 pages glide back and 0.3 pages
    // change the page.
    change = PagesPulled() * 100.0f > _triggerPercent;
  }
  if (!change) {
    StartGlide();  // back to the current page
    return;
  }
  const int direction = e.pressPosition.x > e.position.x ? 1 : -1;  // a swipe to the left shows the next page
  SnapToIndex(_cellIndex + direction * ScrollingAmount());
}

PLIMSETT_REGISTER_COMPONENT(StoreScrollSnap)

}  // namespace game
