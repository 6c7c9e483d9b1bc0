// The store's pager: wherever a drag or a flick is released, and whatever the arrows are asked
// to do, the strip comes to rest exactly on a page, on real time.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "game/prefabs/FieldWiring.h"
#include "game/store/StoreScrollSnap.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;
using game::StoreScrollSnap;

namespace {

// Every expected position below derives from this width: page k rests at strip x = -400 * k, so
// page 3 is -1200.
constexpr float PAGE = 400.0f;  // canvas units = screen pixels on the 1080x1920 test screen
constexpr int PAGES = 5;

// Five pages of 400x600 side by side in a one-page view, with arrows below it.
class StorePagingTest : public ui_test::UiTest {
 protected:
  // The order matters. The fields are wired and the announcement list is subscribed before Init,
  // so the page that Init announces is already recorded when a test body starts. The frame before
  // Init lets the new components run once, and the frame after it gives the tests a strip that has
  // been through an update.
  void SetUp() override {
    UiTest::SetUp();
    Canvas* canvas = MakeCanvas();
    view = MakeRect("View", canvas->transform(), {PAGE, 600});
    view->gameObject()->AddComponent<engine::ui::Image>();
    view->gameObject()->AddComponent<RectMask2D>();
    view->gameObject()->AddComponent<CanvasGroup>();
    scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->vertical = false;
    content = MakeRect("Content", view, {0, 0});
    // Anchored to the left edge and stretched over the height of the view, with the pivot at the
    // top left. That makes the anchored x zero on the first page and negative as the strip moves
    // left, which StripX and RestingPage rely on.
    content->SetAnchors({0, 0}, {0, 1});
    content->SetPivot({0, 1});
    content->SetSizeDelta({0, 0});
    auto* grid = content->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {PAGE, 600};
    // A single row makes the grid grow sideways, one page per column.
    grid->constraint = GridLayoutGroup::Constraint::FixedRowCount;
    grid->constraintCount = 1;
    scroll->content.Reset(content);
    for (int i = 0; i < PAGES; ++i) {
      auto* page = MakeRect("Page" + std::to_string(i), content, {PAGE, 600});
      page->gameObject()->AddComponent<engine::ui::Image>();
      page->gameObject()->AddComponent<LayoutElement>();
    }
    left = MakeButton("Left", canvas->transform(), {120, 120}, {-300, -400});
    right = MakeButton("Right", canvas->transform(), {120, 120}, {300, -400});
    // Added after the scroll view, like the layout does: its late update runs last.
    snap = view->gameObject()->AddComponent<StoreScrollSnap>();
    // The buttons are private fields found by name, so renaming them in the class means changing
    // these strings too.
    game::SetRef(*snap, "_leftNavigationButton", left.rect->gameObject());
    game::SetRef(*snap, "_rightNavigationButton", right.rect->gameObject());
    snap->OnChangeIndex.Subscribe([this](int i) { announced.push_back(i); });
    Tick();
    snap->Init();
    Tick();
  }

  float StripX() const { return content->anchoredPosition().x; }
  // The nearest page, even when the strip is between two: x = -790 gives 1.975, which rounds to 2.
  // It says nothing about being exactly there, so tests pair it with RestsOnAPage.
  int RestingPage() const { return static_cast<int>(std::lround(-StripX() / PAGE)); }
  // At x = -790 the nearest page is 2 and the distance is |-790 + 800| = 10 units, so this is
  // false even with no glide running.
  bool RestsOnAPage() const { return !snap->IsLerping() && std::abs(StripX() + PAGE * RestingPage()) < 0.01f; }
  Vec2 Middle() const { return view->worldCenter(); }

  // A drag slower than the flick speed: `pixels` < 0 pulls the strip to the left.
  void SlowDrag(float pixels) {
    // Starts 180 px from the middle, on the side opposite to the pull. That is still inside the
    // 400 px view, so the press lands on it and the pointer has most of the width to cross.
    const Vec2 from = Middle() + Vec2(pixels < 0 ? PAGE * 0.45f : -PAGE * 0.45f, 0);
    const int steps = std::max(2, static_cast<int>(std::ceil(std::abs(pixels) / 8.0f)));  // 8 px a frame: 0.48 px/ms
    Down(from);
    // Each position is computed from the start instead of being added up, so the last move lands
    // on the release point and the release adds no movement of its own. A pull of 24 px takes
    // three moves of 8 px.
    for (int i = 1; i <= steps; ++i) MoveTo(from + Vec2(pixels * static_cast<float>(i) / steps, 0));
    Up(from + Vec2(pixels, 0));
  }
  // A flick: `frames` frames of `perFrame` pixels.
  void Flick(float perFrame, int frames) {
    // The sign works as in SlowDrag: a negative step pulls the strip left, towards the next page.
    // At 60 px a frame the speed is 3.6 px/ms.
    const Vec2 from = Middle();
    Down(from);
    for (int i = 1; i <= frames; ++i) MoveTo(from + Vec2(perFrame * static_cast<float>(i), 0));
    Up(from + Vec2(perFrame * static_cast<float>(frames), 0));
  }
  // Needed between two gestures as well as before a check: a glide turns off the view's raycasts,
  // so a press made during it would not start a drag.
  void Settle() { Tick(20); }  // 333 ms: longer than a 200 ms glide

  RectTransform* view = nullptr;
  RectTransform* content = nullptr;
  ScrollRect* scroll = nullptr;
  StoreScrollSnap* snap = nullptr;
  ClickableButton left{}, right{};
  // Page numbers in the order the pager reported them, including those from SetUp. A test that
  // compares the whole list clears it first.
  std::vector<int> announced;
};

TEST_F(StorePagingTest, InitShowsTheFirstPageWithOnlyTheRightArrow) {
  EXPECT_EQ(snap->LayoutElementCount(), PAGES);
  EXPECT_EQ(snap->CalculateMaxIndex(), PAGES - 1);
  // SetUp left the width at 0, so the 2000 units seen here were set while the pager and the layout
  // ran.
  EXPECT_FLOAT_EQ(content->sizeDelta().x, PAGE * PAGES);
  EXPECT_EQ(snap->CurrentIndex(), 0);
  EXPECT_TRUE(RestsOnAPage());
  EXPECT_FALSE(left.rect->gameObject()->activeSelf());
  EXPECT_TRUE(right.rect->gameObject()->activeSelf());
  // Stops the test here if nothing was announced, since back() on an empty vector is undefined.
  ASSERT_FALSE(announced.empty());
  EXPECT_EQ(announced.back(), 0);
}

// Slow drags released anywhere between pages: the page changes only past the trigger
// percentage, by the whole pages pulled plus one for a remainder past it.
struct SlowDragCase {
  float pages;  // pulled to the left, in page widths
  int restsOn;
};
// GoogleTest finds this overload by the type of its argument and uses it to print the parameter of
// a failing case readably instead of as raw bytes.
void PrintTo(const SlowDragCase& c, std::ostream* os) { *os << c.pages << " pages -> page " << c.restsOn; }
// The fixture already derives from testing::Test, so the parameter comes from WithParamInterface.
// TestWithParam would bring in a second Test base.
class StoreSlowDragTest : public StorePagingTest, public ::testing::WithParamInterface<SlowDragCase> {};

TEST_P(StoreSlowDragTest, ComesToRestOnAPage) {
  const SlowDragCase c = GetParam();
  SlowDrag(-c.pages * PAGE);
  // Checked with no frame in between: the release itself must start the glide.
  EXPECT_TRUE(snap->IsLerping()) << "released between pages, the strip glides";
  Settle();
  EXPECT_TRUE(RestsOnAPage()) << "strip x " << StripX();
  EXPECT_EQ(RestingPage(), c.restsOn);
  EXPECT_EQ(snap->CurrentIndex(), c.restsOn);
  EXPECT_TRUE(view->gameObject()->GetComponent<CanvasGroup>()->blocksRaycasts) << "input comes back after the glide";
}

// The pairs stand close on both sides of the trigger. 0.04 of a page (16 px) falls back to page 0,
// while 0.06 (24 px) moves on to page 1. 2.04 is two whole pages with a remainder too small to
// count, so page 2; 2.06 is two plus one, so page 3.
INSTANTIATE_TEST_SUITE_P(Releases, StoreSlowDragTest,
                         ::testing::Values(SlowDragCase{0.04f, 0}, SlowDragCase{0.06f, 1}, SlowDragCase{0.5f, 1},
                                           SlowDragCase{0.97f, 1}, SlowDragCase{1.5f, 2}, SlowDragCase{2.04f, 2},
                                           SlowDragCase{2.06f, 3}));

TEST_F(StorePagingTest, DragToTheRightGoesBackAPage) {
  // The jump takes effect without a glide, so the drag can start after a single frame. Pulling 120
  // px to the right then goes from page 3 to page 2.
  snap->MoveToIndex(3);
  Tick();
  SlowDrag(PAGE * 0.3f);
  Settle();
  EXPECT_TRUE(RestsOnAPage());
  EXPECT_EQ(snap->CurrentIndex(), 2);
}

TEST_F(StorePagingTest, AFastFlickOfAFewPixelsChangesThePage) {
  Flick(-18.0f, 1);  // 4.5 % of a page, but 1.08 px/ms
  Settle();
  EXPECT_TRUE(RestsOnAPage());
  EXPECT_EQ(snap->CurrentIndex(), 1);
}

TEST_F(StorePagingTest, FlicksInARowStepOnePageEachAndStopAtTheEnds) {
  for (int i = 1; i <= PAGES + 2; ++i) {
    // Each flick covers 180 px, 0.45 of a page. Seven of them give pages 1, 2, 3, 4, 4, 4, 4, and
    // the two flicks back below end on page 2.
    Flick(-60.0f, 3);
    Settle();
    EXPECT_TRUE(RestsOnAPage()) << "flick " << i;
    EXPECT_EQ(snap->CurrentIndex(), std::min(i, PAGES - 1)) << "flick " << i;
  }
  EXPECT_TRUE(left.rect->gameObject()->activeSelf());
  EXPECT_FALSE(right.rect->gameObject()->activeSelf());
  for (int i = 0; i < 2; ++i) {
    Flick(60.0f, 3);
    Settle();
  }
  EXPECT_TRUE(RestsOnAPage());
  EXPECT_EQ(snap->CurrentIndex(), PAGES - 3);
}

TEST_F(StorePagingTest, AFlickOnTheFirstPageTowardsNothingStaysThere) {
  Flick(80.0f, 3);  // pulls the strip past its left end
  Settle();
  EXPECT_TRUE(RestsOnAPage());
  EXPECT_EQ(snap->CurrentIndex(), 0);
}

TEST_F(StorePagingTest, ArrowsGlideOnePageAndHideAtTheEnds) {
  // Four presses reach the last page and the fifth pass leaves through the break. The bound ends
  // the loop even if the arrow stays visible.
  for (int i = 0; i < PAGES + 1; ++i) {
    if (!right.rect->gameObject()->activeSelf()) break;
    right.button->Press();
    Settle();
  }
  EXPECT_EQ(snap->CurrentIndex(), PAGES - 1);
  EXPECT_TRUE(RestsOnAPage());
  EXPECT_FALSE(right.rect->gameObject()->activeSelf());
  snap->SnapToNext();  // asked beyond the end anyway
  Settle();
  EXPECT_EQ(snap->CurrentIndex(), PAGES - 1);
  EXPECT_EQ(RestingPage(), PAGES - 1);
  left.button->Press();
  Settle();
  EXPECT_EQ(snap->CurrentIndex(), PAGES - 2);
  EXPECT_TRUE(left.rect->gameObject()->activeSelf());
  EXPECT_TRUE(right.rect->gameObject()->activeSelf());
  // Five calls in one frame from page 3: steps asked for during a running glide still count, and
  // those past the first page leave the index at 0.
  for (int i = 0; i < PAGES; ++i) snap->SnapToPrev();
  Settle();
  EXPECT_EQ(snap->CurrentIndex(), 0);
  EXPECT_FALSE(left.rect->gameObject()->activeSelf());
}

TEST_F(StorePagingTest, TheGlideRunsOnRealTimeWhileTheGameIsPaused) {
  Time::SetTimeScale(0.0f);
  snap->SnapToNext();
  Tick(6);  // 100 ms: half way
  EXPECT_NEAR(StripX(), -PAGE * 0.5f, PAGE * 0.05f);
  EXPECT_TRUE(snap->IsLerping());
  // Thirteen frames in all, about 217 ms, which is just past the 200 ms glide.
  Tick(7);
  EXPECT_TRUE(RestsOnAPage());
  EXPECT_EQ(RestingPage(), 1);
  // The scale is set through a static call and not on an object of this fixture, so the test puts
  // it back itself. The checks above are EXPECTs, which do not return, so this line also runs
  // after a failed one.
  Time::SetTimeScale(1.0f);
}

TEST_F(StorePagingTest, InputIsBlockedDuringAGlide) {
  snap->SnapToNext();
  Tick();
  EXPECT_FALSE(view->gameObject()->GetComponent<CanvasGroup>()->blocksRaycasts);
  Settle();
  EXPECT_TRUE(view->gameObject()->GetComponent<CanvasGroup>()->blocksRaycasts);
}

TEST_F(StorePagingTest, EveryChangeIsAnnouncedWithTheNewPage) {
  announced.clear();
  snap->SnapToNext();
  Settle();
  // A pull of 0.6 of a page from page 1 has no whole page but a remainder past the trigger, hence
  // page 2. Comparing the full list also catches a change announced twice.
  SlowDrag(-PAGE * 0.6f);
  Settle();
  snap->SnapToPrev();
  Settle();
  EXPECT_EQ(announced, (std::vector<int>{1, 2, 1}));
}

TEST_F(StorePagingTest, MoveToIndexOutsideThePagesKeepsThePage) {
  snap->MoveToIndex(2);
  EXPECT_EQ(snap->CurrentIndex(), 2);
  EXPECT_FLOAT_EQ(StripX(), -2 * PAGE);
  // The nearest invalid index on either side. Both are ignored, not clamped: clamping would have
  // moved to page 4 and then to page 0.
  snap->MoveToIndex(PAGES);
  snap->MoveToIndex(-1);
  EXPECT_EQ(snap->CurrentIndex(), 2);
  EXPECT_FLOAT_EQ(StripX(), -2 * PAGE);
}

TEST_F(StorePagingTest, WrappingAroundGoesFromTheLastPageToTheFirst) {
  // Without this flag a step past the last page stays there, as the arrow test shows.
  game::SetFields(*snap, {{"_wrapAround", true}});
  snap->MoveToIndex(PAGES - 1);
  snap->SnapToNext();
  Settle();
  EXPECT_EQ(snap->CurrentIndex(), 0);
  EXPECT_TRUE(RestsOnAPage());
  snap->SnapToPrev();
  Settle();
  EXPECT_EQ(snap->CurrentIndex(), PAGES - 1);
  EXPECT_EQ(RestingPage(), PAGES - 1);
}

}  // namespace
