/*
 * Checks the controller that counts hits on the boss, decides when it is beaten and moves the
 * saved kind on. Most tests build a level with BossFixture and call BossHit directly, with no
 * approach or input, so that only the counting, the events and the pause before the win are at
 * work. Ten hits beat the boss: the tenth is reported to analytics at once, while OnBossWin
 * follows after a pause that depends on the kind. The hint panel and the preparation of the room
 * are checked here too.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/boss/BossHand.h"
#include "game/boss/BossPress.h"
#include "game/boss/BossScanner.h"
#include "game/boss/BossTutorial.h"
#include "game/services/EventsAnalytics.h"
#include "platform/testing/FakeServices.h"
#include "tests/game/boss/BossFixture.h"

using namespace game;
using boss_test::BossFixture;

namespace {

class BossModeControllerTest : public BossFixture {};

// `stored` is the raw number saved before the level, which need not name a kind; `next` is the
// number the win must leave behind.
struct Cycle {
  int stored;
  int next;
};

class BossCycleTest : public BossFixture, public ::testing::WithParamInterface<Cycle> {};

// Beating the boss advances the saved kind; a lost level leaves it (nothing is written
// before the win). A value that names no kind is fought as the scanner.
TEST_P(BossCycleTest, TheWinAdvancesTheSavedKind) {
  const Cycle c = GetParam();
  // The cast carries numbers such as 7 or -3 unchanged into the save, because BossLevel turns the
  // mode back into an int.
  BossLevel(static_cast<BossMode>(c.stored));
  EXPECT_EQ(controller->Mode(), BossModeController::ModeFromSaved(c.stored));
  int savedAtWin = 0;
  // Read inside the handler, since a look at the save after the win could not tell whether it was
  // written before or after the event.
  events().OnBossWin.Subscribe([&] { savedAtWin = Saves::BossMode().Value(); });
  for (int i = 0; i < 9; ++i) controller->BossHit();
  EXPECT_EQ(Saves::BossMode().Value(), c.stored);
  controller->BossHit();
  ASSERT_TRUE(RunUntil([&] { return bossWins == 1; }, 5.0f));
  EXPECT_EQ(savedAtWin, c.next) << "advanced before the win is raised";
  EXPECT_EQ(Saves::BossMode().Value(), c.next);
}

// 4 wraps round to 1. 7 and -3 are both read as 1, so the win saves 2.
INSTANTIATE_TEST_SUITE_P(Kinds, BossCycleTest,
                         ::testing::Values(Cycle{1, 2}, Cycle{2, 3}, Cycle{3, 4}, Cycle{4, 1}, Cycle{7, 2}, Cycle{-3, 2}));

TEST_F(BossModeControllerTest, HitsCarryTheAccumulatedDamageAndTheTenthBeatsTheBoss) {
  BossLevel(BossMode::Hand);
  for (int i = 0; i < 9; ++i) EXPECT_FALSE(controller->BossHit()) << "hit " << i + 1;
  EXPECT_TRUE(controller->BossHit());
  ASSERT_EQ(hits.size(), 10u);
  EXPECT_FLOAT_EQ(hits[0], 0.1f);
  EXPECT_FLOAT_EQ(hits[1], 0.2f);
  // Not compared for equality, because adding 0.1 ten times in floats need not give exactly 1.
  EXPECT_GE(hits[9], 1.0f);
  // Later hits still count and still say the boss is beaten, but the win comes once.
  EXPECT_TRUE(controller->BossHit());
  EXPECT_GT(hits.back(), hits[9]);
  // The giant hand's win has no pause, so a second raise by the extra hit would show within this
  // second.
  Seconds(1.0f);
  EXPECT_EQ(bossWins, 1);
}

struct WinDelay {
  BossMode mode;
  int frames;  // from the killing hit to OnBossWin
};

class BossWinDelayTest : public BossFixture, public ::testing::WithParamInterface<WinDelay> {};

TEST_P(BossWinDelayTest, TheWinComesAfterTheKindsPause) {
  BossLevel(GetParam().mode);
  for (int i = 0; i < 9; ++i) controller->BossHit();
  controller->BossHit();
  // FramesUntil asks before it runs a frame, so a win raised inside the tenth BossHit counts as 0
  // frames. The scanner's 180 frames are 3 s and the press's 60 are 1 s.
  const int frames = FramesUntil([&] { return bossWins == 1; }, 5.0f);
  EXPECT_NEAR(frames, GetParam().frames, 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, BossWinDelayTest,
                         ::testing::Values(WinDelay{BossMode::Scanner, 180}, WinDelay{BossMode::Press, 60},
                                           WinDelay{BossMode::Hand, 0}, WinDelay{BossMode::Weapon, 0}));

TEST_F(BossModeControllerTest, TheHintStaysAfterTheFirstHitAndGoesAtTheSecond) {
  engine::GameObject* hud = engine::GameObject::Create("Hud");
  auto* tutorial = hud->AddComponent<BossTutorial>();
  tutorial->tapTutorial = engine::GameObject::Create("Tap", hud->transform());
  tutorial->moveTutorial = engine::GameObject::Create("Move", hud->transform());
  hud->SetActive(false);
  hud->SetActive(true);  // its panel opens
  EXPECT_FALSE(tutorial->tapTutorial->activeSelf());
  EXPECT_FALSE(tutorial->moveTutorial->activeSelf());
  BossLevel(BossMode::Press);
  // Raised by hand, as nobody walks up to the boss here. The press is fought with taps, so the tap
  // hint shows and the swipe hint stays hidden.
  events().OnBossReady.Raise();
  EXPECT_TRUE(tutorial->tapTutorial->activeSelf());
  EXPECT_FALSE(tutorial->moveTutorial->activeSelf());
  controller->BossHit();
  EXPECT_TRUE(tutorial->tapTutorial->activeSelf());
  controller->BossHit();
  EXPECT_FALSE(tutorial->tapTutorial->activeSelf());
  EXPECT_FALSE(tutorial->moveTutorial->activeSelf());
}

TEST_F(BossModeControllerTest, TheGiantHandAndTheWeaponShowTheSwipeHint) {
  engine::GameObject* hud = engine::GameObject::Create("Hud");
  auto* tutorial = hud->AddComponent<BossTutorial>();
  tutorial->tapTutorial = engine::GameObject::Create("Tap", hud->transform());
  tutorial->moveTutorial = engine::GameObject::Create("Move", hud->transform());
  // Switch is called directly and no level is needed. Showing one hint must also hide the other,
  // which the change from the weapon to the scanner checks.
  tutorial->Switch(BossMode::Weapon, true);
  EXPECT_TRUE(tutorial->moveTutorial->activeSelf());
  EXPECT_FALSE(tutorial->tapTutorial->activeSelf());
  tutorial->Switch(BossMode::Scanner, true);
  EXPECT_TRUE(tutorial->tapTutorial->activeSelf());
  EXPECT_FALSE(tutorial->moveTutorial->activeSelf());
}

TEST_F(BossModeControllerTest, TheWinIsReportedByKindAtTheKillingHit) {
  platform::testing::FakeServices fakes;
  engine::GameObject::Create("Analytics")->AddComponent<EventsAnalytics>();
  // Four levels completed means the fifth is being played, which is the 5 expected in the event
  // below.
  Saves::LevelComplete().SetValue(4);
  BossLevel(BossMode::Scanner);
  for (int i = 0; i < 10; ++i) controller->BossHit();
  const auto* e = fakes.eventAnalytics->Last();
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->name, "boss_kill_method");
  ASSERT_EQ(e->parameters.size(), 1u);
  // The kind is the parameter's name and the level number its value; the scanner goes by "printer"
  // here. std::get throws if the value is stored as a type other than int32_t.
  EXPECT_EQ(e->parameters.front().first, "printer");
  EXPECT_EQ(std::get<int32_t>(e->parameters.front().second), 5);
  EXPECT_EQ(bossWins, 0) << "the scanner's win waits 3 s";
}

// Each kind's fixture is the only one left standing, and the boss stands where it fights.
TEST_F(BossModeControllerTest, TheRoomIsPreparedForTheSavedKind) {
  BossLevel(BossMode::Press);
  ASSERT_NE(controller->Press(), nullptr);
  EXPECT_TRUE(controller->Press()->gameObject()->activeInHierarchy());
  EXPECT_FALSE(controller->Scanner()->gameObject()->activeInHierarchy());
  EXPECT_FALSE(controller->Hand()->gameObject()->activeInHierarchy());
  EXPECT_EQ(controller->GetPlayerPoint(), controller->Press()->PlayerPosition());
  // Before the fight the boss stands at the waiting point. It moves to the press's start point
  // only when OnBossStart is raised, which this test does not do.
  const engine::Vec3 wait = controller->Press()->bossWaitPoint->position();
  EXPECT_LT(glm::distance(boss()->transform()->position(), wait), 1e-4f);
}

}  // namespace
