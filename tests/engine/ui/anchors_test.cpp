#include <gtest/gtest.h>

#include "engine/ui/SafeArea.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

// The UI image, not the pixel buffer of the same name.
using engine::ui::Image;

class AnchorsTest : public ui_test::UiTest {};

struct ScreenCase {
  const char* name;
  int width, height;
};
// Portrait phones from tall to tablet-wide, including the reference size.
const ScreenCase SCREENS[] = {{"9:19.5", 1080, 2340}, {"3:4", 1536, 2048}, {"9:16", 1080, 1920}, {"9:16 small", 540, 960}};

TEST_F(AnchorsTest, EdgeAnchoredElementsStayOnTheirEdgesOnEveryScreenShape) {
  Canvas* canvas = MakeCanvas();
  // A bar 40 units above the bottom, a counter 30 units below the top-right corner, and a
  // panel stretched across with 20-unit margins.
  auto* bottom = MakeRect("BottomBar", canvas->transform(), {600, 120});
  bottom->SetAnchors({0.5f, 0}, {0.5f, 0});
  bottom->SetPivot({0.5f, 0});
  bottom->SetAnchoredPosition({0, 40});
  auto* topRight = MakeRect("Counter", canvas->transform(), {200, 80});
  topRight->SetAnchors({1, 1}, {1, 1});
  topRight->SetPivot({1, 1});
  topRight->SetAnchoredPosition({-30, -30});
  auto* stretch = MakeRect("Panel", canvas->transform(), {0, 0});
  stretch->SetAnchors({0, 0}, {1, 1});
  stretch->SetOffsetMin({20, 20});
  stretch->SetOffsetMax({-20, -20});

  for (const ScreenCase& sc : SCREENS) {
    SetScreen(sc.width, sc.height);
    Tick();
    const float s = canvas->currentScaleFactor();
    EXPECT_NEAR(s, sc.height / 1920.0f, 1e-5f) << sc.name;  // matches the height by default
    const Rect b = bottom->worldRect();
    EXPECT_NEAR(b.y, 40 * s, 0.01f) << sc.name;
    EXPECT_NEAR(b.x + b.width * 0.5f, sc.width * 0.5f, 0.01f) << sc.name;
    EXPECT_NEAR(b.height, 120 * s, 0.01f) << sc.name;
    const Rect t = topRight->worldRect();
    EXPECT_NEAR(t.x + t.width, sc.width - 30 * s, 0.01f) << sc.name;
    EXPECT_NEAR(t.y + t.height, sc.height - 30 * s, 0.01f) << sc.name;
    const Rect p = stretch->worldRect();
    EXPECT_NEAR(p.x, 20 * s, 0.01f) << sc.name;
    EXPECT_NEAR(p.width, sc.width - 40 * s, 0.01f) << sc.name;
    EXPECT_NEAR(p.height, sc.height - 40 * s, 0.01f) << sc.name;
    // The element's own numbers never change with the screen.
    EXPECT_EQ(bottom->anchoredPosition(), Vec2(0, 40)) << sc.name;
  }
}

TEST_F(AnchorsTest, MatchWidthScalesByTheWidthInstead) {
  Canvas* canvas = MakeCanvas();
  canvas->matchWidthOrHeight = 0;
  SetScreen(1536, 2048);
  Tick();
  EXPECT_NEAR(canvas->currentScaleFactor(), 1536.0f / 1080.0f, 1e-5f);
  EXPECT_NEAR(canvas->rectTransform()->size().x, 1080.0f, 1e-3f);
  canvas->matchWidthOrHeight = 0.5f;
  Tick();
  // Halfway in log space: the geometric mean of the two ratios.
  EXPECT_NEAR(canvas->currentScaleFactor(), std::sqrt((1536.0f / 1080.0f) * (2048.0f / 1920.0f)), 1e-5f);
}

TEST_F(AnchorsTest, MovesThroughTheTransformApiFoldIntoTheAnchoredPosition) {
  Canvas* canvas = MakeCanvas();
  auto* rt = MakeRect("Coin", canvas->transform(), {100, 100});
  rt->SetAnchors({0, 0}, {0, 0});
  rt->SetAnchoredPosition({100, 100});
  Tick();
  rt->SetPosition({500, 600, 0});  // a fly-to tween would do this
  EXPECT_NEAR(rt->anchoredPosition().x, 500.0f, 1e-3f);
  EXPECT_NEAR(rt->anchoredPosition().y, 600.0f, 1e-3f);
  SetScreen(2160, 3840);  // twice the size: the element keeps its anchored place
  Tick();
  EXPECT_NEAR(rt->worldCenter().x, 1000.0f, 0.01f);
  EXPECT_NEAR(rt->worldCenter().y, 1200.0f, 0.01f);
}

TEST_F(AnchorsTest, ReparentingKeepsTheWorldPlaceAndFollowsTheNewParentAfterwards) {
  Canvas* canvas = MakeCanvas();
  auto* from = MakeRect("From", canvas->transform(), {400, 400}, {-300, 0});
  auto* to = MakeRect("To", canvas->transform(), {200, 200}, {300, 500});
  to->SetAnchors({1, 1}, {1, 1});
  auto* coin = MakeRect("Coin", from, {80, 80}, {50, 50});
  Tick();
  const Vec2 before = coin->worldCenter();
  coin->SetParent(to, true);  // a coin flying to the counter joins it
  Tick();
  EXPECT_NEAR(coin->worldCenter().x, before.x, 0.01f);
  EXPECT_NEAR(coin->worldCenter().y, before.y, 0.01f);
  // From now on it sits relative to its new parent.
  const Vec2 offset = coin->worldCenter() - to->worldCenter();
  SetScreen(1080, 2340);
  Tick();
  EXPECT_NEAR((coin->worldCenter() - to->worldCenter()).x, offset.x * canvas->currentScaleFactor(), 0.01f);
  EXPECT_NEAR((coin->worldCenter() - to->worldCenter()).y, offset.y * canvas->currentScaleFactor(), 0.01f);
}

TEST_F(AnchorsTest, SafeAreaMovesNothingOnANotchFreeScreen) {
  for (const ScreenCase& sc : SCREENS) {
    SetScreen(sc.width, sc.height);
    Screen::ResetSafeArea();
    Canvas* canvas = MakeCanvas();
    auto* plain = MakeStretched("Plain", canvas->transform());
    auto* safe = MakeStretched("Safe", canvas->transform());
    safe->gameObject()->AddComponent<SafeArea>();
    auto* plainButton = MakeRect("Top", plain, {300, 100});
    plainButton->SetAnchors({0.5f, 1}, {0.5f, 1});
    plainButton->SetAnchoredPosition({0, -80});
    auto* safeButton = MakeRect("Top", safe, {300, 100});
    safeButton->SetAnchors({0.5f, 1}, {0.5f, 1});
    safeButton->SetAnchoredPosition({0, -80});
    Tick();
    EXPECT_EQ(safe->worldRect(), plain->worldRect()) << sc.name;
    EXPECT_EQ(safeButton->worldRect(), plainButton->worldRect()) << sc.name;
    Destroy(canvas->gameObject());
    Tick();
  }
}

TEST_F(AnchorsTest, SafeAreaKeepsContentClearOfANotch) {
  SetScreen(1080, 2340);
  Screen::SetSafeArea(Rect{0, 60, 1080, 2340 - 60 - 130});  // 130 px notch at the top, 60 px bar below
  Canvas* canvas = MakeCanvas();
  auto* safe = MakeStretched("Safe", canvas->transform());
  safe->gameObject()->AddComponent<SafeArea>();
  auto* top = MakeRect("Top", safe, {300, 100});
  top->SetAnchors({0.5f, 1}, {0.5f, 1});
  top->SetPivot({0.5f, 1});
  top->SetAnchoredPosition({0, 0});
  Tick();
  const float s = canvas->currentScaleFactor();
  EXPECT_NEAR(top->worldRect().y + top->worldRect().height, 2340.0f - 130.0f, 0.01f);
  EXPECT_NEAR(safe->worldRect().y, 60.0f, 0.01f);
  EXPECT_NEAR(top->worldRect().height, 100.0f * s, 0.01f);
}

}  // namespace
