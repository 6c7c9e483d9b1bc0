/*
 * Checks how an arrow angle becomes a bonus multiplier, first through the plain ZoneAt function
 * and then through the view that sweeps the arrow over five labels. The view tests follow one
 * order: Show, StartAction, a few frames of sweeping, then a coroutine waiting on GetBonus, and at
 * last something that ends the wait. A stop delivers the bonus of the zone under the arrow, a
 * cancel delivers 1, and disabling the object ends the wait with no value. The tests read the
 * outcome from the awaited result, the view's Bonus field and the font sizes of the labels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/prefabs/FieldWiring.h"
#include "game/ui/FinishBonusView.h"
#include "game/ui/MultiplierZones.h"
#include "tests/support/EngineFixture.h"

using namespace game;

namespace {

// The same direction must give the same zone whether it is written as 348 or as -12. The bonus is
// symmetric around 0 but the label is not: 12 degrees is x3 on label 1, 348 is x3 on label 3. The
// close pairs pin the borders: 5 is still x5 while 5.5 is x3, and 19.9 is x3 while 20 is x2.
TEST(MultiplierZonesTest, AnglesFallInTheirZones) {
  const struct {
    float degrees;
    int bonus;
    int label;
  } cases[] = {
      {3, 5, 2},    {357, 5, 2}, {-3, 5, 2},  {0, 5, 2},   {5, 5, 2},   {355.5f, 5, 2},
      {12, 3, 1},   {348, 3, 3}, {-12, 3, 3}, {5.5f, 3, 1}, {19.9f, 3, 1}, {340.5f, 3, 3},
      {25, 2, 0},   {335, 2, 4}, {-25, 2, 4}, {30, 2, 0},  {330, 2, 4},
      // The gap the zones leave at exactly 20 degrees counts as x2, like 340 on the other side.
      {20, 2, 0},   {340, 2, 4},
  };
  for (const auto& c : cases) {
    const MultiplierZone z = ZoneAt(c.degrees);
    EXPECT_EQ(z.bonus, c.bonus) << c.degrees;
    EXPECT_EQ(z.labelIndex, c.label) << c.degrees;
  }
}

// A bar built by hand: an arrow and five labels under a canvas.
class FinishBonusViewTest : public testing_support::EngineTest {
 protected:
  // The arrow and the parts are wired before the first frame. Parts and labels are filled in the
  // same loop, so a label index from ZoneAt picks the same object in both. A failed ASSERT here
  // keeps the test body from running with a half-wired view.
  void SetUp() override {
    EngineTest::SetUp();
    auto* canvas = engine::GameObject::Create("Canvas");
    canvas->ReplaceTransform<engine::ui::RectTransform>();
    canvas->AddComponent<engine::ui::Canvas>();
    root = engine::GameObject::Create("Bar", canvas->transform());
    root->ReplaceTransform<engine::ui::RectTransform>();
    root->AddComponent<engine::ui::CanvasGroup>();
    arrow = engine::GameObject::Create("Arrow", root->transform());
    arrow->ReplaceTransform<engine::ui::RectTransform>();
    std::vector<engine::GameObject*> parts;
    for (int i = 0; i < 5; ++i) {
      auto* label = engine::GameObject::Create("Label" + std::to_string(i), root->transform());
      label->ReplaceTransform<engine::ui::RectTransform>();
      labels.push_back(label->AddComponent<engine::ui::Text>());
      parts.push_back(label);
    }
    view = root->AddComponent<FinishBonusView>();
    ASSERT_TRUE(SetRef(*view, "arrow", arrow));
    ASSERT_TRUE(SetRefList(*view, "parts", parts));
    Tick();
  }
  // Call it right before StopAndCheck, with no frame in between, or the running sweep would move
  // the arrow again.
  void PointAt(float degrees) { arrow->transform()->SetLocalEulerAngles({0, 0, degrees}); }

  // A static coroutine with plain parameters, so its frame holds its own copies and needs no
  // fixture pointer. The target is written only when GetBonus returns a value; a cancelled wait
  // leaves the caller's -1 in place. The target must stay alive until the wait has ended.
  static engine::Task Wait(FinishBonusView* v, int* out) { *out = co_await v->GetBonus(engine::CancellationSource()); }

  engine::GameObject* root = nullptr;
  engine::GameObject* arrow = nullptr;
  std::vector<engine::ui::Text*> labels;
  FinishBonusView* view = nullptr;
};

TEST_F(FinishBonusViewTest, StoppingDeliversTheZoneUnderTheArrowAndBlinksItsLabel) {
  EXPECT_EQ(view->Bonus, 1) << "before the first sweep";
  const struct {
    float degrees;
    int bonus;
    int label;
  } cases[] = {{3, 5, 2}, {357, 5, 2}, {12, 3, 1}, {348, 3, 3}, {25, 2, 0}, {335, 2, 4}, {20, 2, 0}};
  // All cases run on the same view, so each pass also shows that Show and StartAction clear what
  // the previous stop left behind.
  for (const auto& c : cases) {
    view->Show();
    view->StartAction();
    Tick(3);
    EXPECT_TRUE(view->IsSweeping());
    int result = -1;
    engine::RunTask(Wait(view, &result));
    PointAt(c.degrees);
    view->StopAndCheck();
    Tick(12);
    EXPECT_EQ(result, c.bonus) << c.degrees;
    EXPECT_EQ(labels[static_cast<size_t>(c.label)]->fontSize(), FinishBonusView::CHOSEN_LABEL_SIZE) << c.degrees;
    EXPECT_EQ(view->Bonus, c.bonus) << "kept after the stop";
    EXPECT_FALSE(view->IsSweeping());
  }
}

TEST_F(FinishBonusViewTest, CancellingDeliversOneWithoutABlink) {
  view->Show();
  view->StartAction();
  Tick(3);
  int result = -1;
  engine::RunTask(Wait(view, &result));
  view->CancelAction();
  Tick(12);
  EXPECT_EQ(result, 1);
  // The frames and the result arrive as they do after a stop, but no label may have reached the
  // chosen size.
  for (auto* label : labels) EXPECT_LT(label->fontSize(), FinishBonusView::CHOSEN_LABEL_SIZE);
}

TEST_F(FinishBonusViewTest, TheArrowSwingsBetweenItsEndsAndHighlightsTheLabelUnderIt) {
  view->Show();
  view->StartAction();
  float lowest = 0, highest = 0;
  float previous = view->ArrowAngle();
  for (int f = 0; f < 180; ++f) {  // three seconds: more than one full sweep each way
    Tick();
    float a = view->ArrowAngle();
    // The highlight follows the angle the frame began with (the arrow moves later in the frame).
    const MultiplierZone z = ZoneAt(previous);
    EXPECT_EQ(labels[static_cast<size_t>(z.labelIndex)]->fontSize(), FinishBonusView::ACTIVE_LABEL_SIZE) << previous;
    EXPECT_EQ(view->Bonus, z.bonus) << previous;
    previous = a;
    // The angle is reported from 0 to 360, so the left half is folded to negative values: 330
    // becomes -30. Without this the lowest angle would stay at 0 and the highest would come out
    // near 360.
    if (a > 180) a -= 360;
    lowest = std::min(lowest, a);
    highest = std::max(highest, a);
  }
  // One degree of slack, because a frame need not fall exactly on the turning point.
  EXPECT_NEAR(lowest, -30.0f, 1.0f);
  EXPECT_NEAR(highest, 30.0f, 1.0f);
}

TEST_F(FinishBonusViewTest, ASecondStartRestartsFromTheMiddle) {
  view->Show();
  view->StartAction();
  Tick(40);
  const float before = view->ArrowAngle();
  // The distance from the middle on either side: 350 degrees counts as 10. The arrow has to be
  // well away first, or the restart could not be told from a sweep passing through 0.
  EXPECT_GT(std::min(before, 360.0f - before), 10.0f);
  view->StartAction();
  Tick(1);
  const float after = view->ArrowAngle();
  EXPECT_LT(std::min(after, 360.0f - after), 1.5f) << "back at 0 degrees, sweeping again";
  EXPECT_TRUE(view->IsSweeping());
}

// Differs from CancelAction, which delivers 1: here the awaiting coroutine never gets to its
// assignment. The second half reuses the same variable, still -1, so the 5 can only come from the
// new wait.
TEST_F(FinishBonusViewTest, DisablingTheViewEndsAPendingWaitInACancellation) {
  view->Show();
  view->StartAction();
  Tick(2);
  int result = -1;
  engine::RunTask(Wait(view, &result));
  Tick(1);
  root->SetActive(false);
  Tick(3);
  EXPECT_EQ(result, -1) << "the wait ended without a result";
  root->SetActive(true);
  view->Show();
  view->StartAction();
  engine::RunTask(Wait(view, &result));
  PointAt(0);
  view->StopAndCheck();
  Tick(12);
  EXPECT_EQ(result, 5) << "a new sweep has a result of its own";
}

}  // namespace
