#include <gtest/gtest.h>

#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

// The UI image, not the pixel buffer of the same name.
using engine::ui::Image;

// A vertical list in a 600x800 view: content 600x2000 with a button near the view's centre.
class ScrollTest : public ui_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    Canvas* canvas = MakeCanvas();
    view = MakeRect("View", canvas->transform(), {600, 800});
    view->gameObject()->AddComponent<Image>();
    view->gameObject()->AddComponent<RectMask2D>();
    scroll = view->gameObject()->AddComponent<ScrollRect>();
    content = MakeRect("Content", view, {600, 2000});
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 2000});
    content->SetAnchoredPosition({0, 0});
    scroll->content.Reset(content);
    scroll->horizontal = false;
    item = MakeButton("Item", content, {500, 150});
    item.rect->SetAnchors({0.5f, 1}, {0.5f, 1});
    item.rect->SetAnchoredPosition({0, -400});
    Tick();
  }

  RectTransform* view = nullptr;
  RectTransform* content = nullptr;
  ScrollRect* scroll = nullptr;
  ClickableButton item{};
};

TEST_F(ScrollTest, DragMovesContentAndDoesNotClickTheButtonUnderTheFinger) {
  const Vec2 start = CenterOf(item.rect);
  DragPointer(start, start + Vec2(0, 300), 10);
  EXPECT_EQ(*item.clicks, 0);
  // Content followed the finger (300 px up at scale 1), give or take the inertia after release.
  EXPECT_GE(content->anchoredPosition().y, 300.0f);
  EXPECT_LT(content->anchoredPosition().y, 400.0f);
  EXPECT_FALSE(item.button->IsPressed());
}

TEST_F(ScrollTest, TapWithoutMovingStillClicks) {
  Tap(CenterOf(item.rect));
  EXPECT_EQ(*item.clicks, 1);
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0.0f);
}

TEST_F(ScrollTest, SmallWobbleUnderTheThresholdIsStillAClick) {
  const Vec2 p = CenterOf(item.rect);
  Down(p);
  MoveTo(p + Vec2(0, EventSystem::dragThreshold() * 0.5f));
  Up(p + Vec2(0, EventSystem::dragThreshold() * 0.5f));
  EXPECT_EQ(*item.clicks, 1);
}

TEST_F(ScrollTest, FlickKeepsMovingThenStops) {
  const Vec2 start = CenterOf(item.rect);
  DragPointer(start, start + Vec2(0, 400), 4);  // 100 px per frame
  const float atRelease = content->anchoredPosition().y;
  EXPECT_GT(scroll->velocity().y, 100.0f);
  Tick(10);
  EXPECT_GT(content->anchoredPosition().y, atRelease + 20.0f);
  Tick(600);
  EXPECT_FLOAT_EQ(scroll->velocity().y, 0.0f);
  // Never past the end of the list once settled.
  EXPECT_LE(content->anchoredPosition().y, 2000.0f - 800.0f + 0.5f);
}

TEST_F(ScrollTest, ElasticPullBeyondTheTopSpringsBack) {
  const Vec2 start = CenterOf(item.rect);
  Down(start);
  for (int i = 1; i <= 10; ++i) MoveTo(start - Vec2(0, 40.0f * i));  // pull down 400 px at the top
  const float pulled = content->anchoredPosition().y;
  EXPECT_LT(pulled, 0.0f);
  EXPECT_GT(pulled, -400.0f);  // rubber band: less than the finger moved
  Up(start - Vec2(0, 400));
  Tick(120);
  EXPECT_NEAR(content->anchoredPosition().y, 0.0f, 0.5f);
}

TEST_F(ScrollTest, NormalizedPositionMapsTopToOneAndBottomToZero) {
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4f);
  scroll->SetVerticalNormalizedPosition(0.0f);
  EXPECT_NEAR(content->anchoredPosition().y, 1200.0f, 0.01f);
  scroll->SetVerticalNormalizedPosition(0.5f);
  EXPECT_NEAR(content->anchoredPosition().y, 600.0f, 0.01f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-4f);
}

TEST_F(ScrollTest, ItemsScrolledOutOfTheViewCannotBeClicked) {
  scroll->SetVerticalNormalizedPosition(0.5f);  // the item is now 600 px up, above the view
  Tick();
  const Vec2 p = CenterOf(item.rect);
  EXPECT_GT(p.y, view->worldRect().y + view->worldRect().height);
  Tap(p);
  EXPECT_EQ(*item.clicks, 0);
}

}  // namespace
