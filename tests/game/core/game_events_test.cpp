/*
 * Tests the events hub without a game manager. BuildHubAndPanels creates just the hub and the UI,
 * so what changes after a raised event, such as the panel, GameManager::CanPlay or a publisher
 * call, comes from their own subscriptions. The last tests cover duplicates: a second hub or
 * analytics sender has to remove itself, or events would be reported twice.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/Saves.h"
#include "game/services/EventsAnalytics.h"
#include "game/ui/PanelId.h"
#include "game/ui/UI.h"
#include "tests/game/core/FlowFixture.h"

using namespace game;

namespace {

using GameEventsTest = testing_support::FlowTest;

TEST_F(GameEventsTest, AfterAWinPlayGoesOnForASecondWhileTheWinPanelKeepsItsOwnPause) {
  BuildHubAndPanels();
  events().OnGameStart.Raise();
  Tick();
  events().OnWinFinish.Raise();
  // Just past the win pause, but within the second in which play goes on. The next step reaches
  // 1.05 s, when play must have stopped.
  TickSeconds(0.55);  // win pause 0.5 s
  EXPECT_EQ(CurrentPanel(), static_cast<int>(PanelId::WinPanel));
  EXPECT_TRUE(GameManager::CanPlay);
  TickSeconds(0.5);
  EXPECT_FALSE(GameManager::CanPlay);
}

TEST_F(GameEventsTest, ALossOfTheThirdLevelReportsThreeAndOpensTheLosePanelEachTime) {
  // Two levels complete means that the third is being played, hence the 3 in the report.
  Saves::LevelComplete().SetValue(2);
  BuildHubAndPanels();
  events().OnGameStart.Raise();
  Tick();
  events().OnGameLose.Raise();
  EXPECT_FALSE(GameManager::CanPlay);
  const auto* completed = fakes().publisher->Last("LevelCompleted");
  ASSERT_NE(completed, nullptr);
  EXPECT_EQ(completed->levelNumber, 3);
  EXPECT_FALSE(completed->success);
  // Just over the 0.25 s lose pause, which is shorter than the win pause.
  TickSeconds(0.3);
  EXPECT_EQ(CurrentPanel(), static_cast<int>(PanelId::LosePanel));
  events().OnGameLose.Raise();  // no guard against repetition
  EXPECT_EQ(fakes().publisher->CountOf("LevelCompleted"), 2);
}

TEST_F(GameEventsTest, RaisingWithoutOtherSubscribersDoesNothing) {
  BuildHubAndPanels();
  const int before = CurrentPanel();
  events().OnNextLevel.Raise();
  events().OnEnemyDie.Raise();
  events().OnBossHit.Raise(0.5f);
  Tick();
  EXPECT_EQ(CurrentPanel(), before);
  // The hub makes no publisher call of its own for these three events.
  EXPECT_TRUE(fakes().publisher->calls.empty());
}

TEST_F(GameEventsTest, ASecondHubDestroysItselfAndKeepsTheFirst) {
  BuildHubAndPanels();
  auto* second = engine::GameObject::Create("GameEvents 2")->AddComponent<GameEvents>();
  // A Ref turns false once its object is destroyed; the plain pointer would give no sign of it and
  // must not be used after the tick.
  engine::Ref<GameEvents> secondRef(second);
  Tick();
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(GameEvents::Instance(), &events());
  events().OnGameStart.Raise();
  // Two subscribed hubs would have sent LevelStarted twice.
  EXPECT_EQ(fakes().publisher->CountOf("LevelStarted"), 1) << "the duplicate never subscribed";
}

TEST_F(GameEventsTest, TwoAnalyticsSendersKeepTheFirst) {
  auto* first = engine::GameObject::Create("A")->AddComponent<EventsAnalytics>();
  auto* second = engine::GameObject::Create("B")->AddComponent<EventsAnalytics>();
  engine::Ref<EventsAnalytics> secondRef(second);
  Tick();
  EXPECT_FALSE(secondRef);
  ASSERT_EQ(EventsAnalytics::Instance(), first);
  first->BossWinScanner();
  ASSERT_EQ(fakes().eventAnalytics->events.size(), 1u);
  const auto& e = fakes().eventAnalytics->events[0];
  EXPECT_EQ(e.name, "boss_kill_method");
  ASSERT_EQ(e.parameters.size(), 1u);
  EXPECT_EQ(e.parameters[0].first, "printer");
  // The variant must hold an int32_t; std::get throws for any other type, so the type is checked
  // along with the value.
  EXPECT_EQ(std::get<int32_t>(e.parameters[0].second), 1);
  EXPECT_EQ(fakes().eventAnalytics->flushCalls, 1);
}

}  // namespace
