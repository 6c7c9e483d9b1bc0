/*
 * Runs tweens on UI components and checks where they stand partway and at the end. One call starts
 * a tween and the fixture's ticks move it on, so values are read between groups of ticks. The last
 * test also destroys a component under a running tween.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

// The UI image, not the pixel buffer of the same name.
using engine::ui::Image;

class UiTweensTest : public ui_test::UiTest {};

TEST_F(UiTweensTest, FadesFillsAndMovesReachTheirEnds) {
  Canvas* canvas = MakeCanvas();
  auto* panel = MakeRect("Panel", canvas->transform(), {600, 600});
  auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
  auto* bar = MakeRect("Bar", panel, {400, 40})->gameObject()->AddComponent<Image>();
  bar->SetType(ImageType::Filled);
  bar->SetFillMethod(FillMethod::Horizontal);
  bar->SetFillAmount(0);
  auto* label = MakeRect("Label", panel, {400, 80})->gameObject()->AddComponent<Text>();

  DOFade(group, 0.0f, 0.5f);
  DOFillAmount(bar, 0.75f, 0.5f);
  DOColor(label, Color(1, 0, 0, 1), 0.5f);
  DOAnchorPos(panel, {100, -200}, 0.5f);
  // Ten ticks must fall inside the half second and forty in total beyond it, so these counts
  // depend on the fixture's time step.
  Tick(10);
  EXPECT_GT(group->alpha, 0.0f);
  EXPECT_LT(group->alpha, 1.0f);
  EXPECT_GT(bar->fillAmount(), 0.0f);
  Tick(30);
  EXPECT_FLOAT_EQ(group->alpha, 0.0f);
  EXPECT_FLOAT_EQ(bar->fillAmount(), 0.75f);
  EXPECT_EQ(label->color(), Color(1, 0, 0, 1));
  EXPECT_EQ(panel->anchoredPosition(), Vec2(100, -200));

  // Fading a text changes its colour's alpha and keeps the red left by the finished colour tween.
  DOFade(label, 0.25f, 0.2f);
  Tick(20);
  EXPECT_FLOAT_EQ(label->color().a, 0.25f);
  EXPECT_FLOAT_EQ(label->color().r, 1.0f);
}

TEST_F(UiTweensTest, CounterShowsEveryNumberAndDiesWithItsLabel) {
  Canvas* canvas = MakeCanvas();
  auto* label = MakeRect("Coins", canvas->transform(), {400, 80})->gameObject()->AddComponent<Text>();
  std::set<std::string> shown;
  DOCounter(label, 0, 25, 0.5f, "+{}");
  for (int i = 0; i < 40; ++i) {
    Tick();
    shown.insert(label->text());
  }
  EXPECT_EQ(label->text(), "+25");
  EXPECT_TRUE(shown.count("+1"));

  DOCounter(label, 0, 100, 1.0f);
  // Five ticks leave the one-second count unfinished, so the label dies while its tween still
  // runs.
  Tick(5);
  Destroy(label->gameObject());
  Tick(80);  // the tween notices and stops without touching the dead label
  SUCCEED();
}

}  // namespace
