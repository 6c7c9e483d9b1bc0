/*
 * Follows the whole game flow through the fixture: start-up, the wait for services, play, win or
 * loss, and the move to another level. Tests raise the hub's events as play would, let time pass
 * with ticks, and then compare saves, the active scene slot, the open panel and the calls recorded
 * by the fakes. The saved level count ties much of this together: with n levels complete, level n
 * + 1 is reported and slot n % 30 + 2 is loaded. Small components defined here take the place of
 * the advertising adapter and the meta tutorial.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "game/prefabs/FieldWiring.h"
#include "engine/core/SceneManager.h"
#include "engine/data/PrefabLibrary.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/core/GameEvents.h"
#include "game/core/DebugLevelControls.h"
#include "game/core/GameManager.h"
#include "engine/input/Input.h"
#include "game/core/IAdvertisingAdapter.h"
#include "game/core/IMetaTutorial.h"
#include "game/core/Saves.h"
#include "game/ui/MoveTutorial.h"
#include "game/ui/PanelId.h"
#include "game/ui/UI.h"
#include "tests/game/core/FlowFixture.h"

using namespace game;
using platform::AnalyticsValue;

namespace {

// Panel identifiers as int, the type that CurrentPanel and StackIds use.
constexpr int START = static_cast<int>(PanelId::StartPanel);
constexpr int GAME = static_cast<int>(PanelId::GamePanel);
constexpr int WIN = static_cast<int>(PanelId::WinPanel);
constexpr int LOSE = static_cast<int>(PanelId::LosePanel);
constexpr int RATE = static_cast<int>(PanelId::RateUs);

// Counts interstitial requests; stands in for the advertising adapter of a full build.
class CountingAds : public engine::Component, public IAdvertisingAdapter {
  PLIMSETT_COMPONENT(CountingAds)
 public:
  void ShowInterstitial() override { ++interstitials; }
  void LoadBanner() override { ++banners; }
  int interstitials = 0;
  int banners = 0;
};
PLIMSETT_REGISTER_COMPONENT(CountingAds)

class TestMetaTutorial : public engine::Component, public IMetaTutorial {
  PLIMSETT_COMPONENT(TestMetaTutorial)
 public:
  // Start saves the tutorial as seen. It runs on a tick after the object is created, so a test has
  // to tick before it reads the saved value.
  void Start() override { Saves::MetaTutorial().SetValue(1); }
  void OnExit() override { ++exits; }
  static inline int exits = 0;
};
PLIMSETT_REGISTER_COMPONENT(TestMetaTutorial)

void BuildMetaTutorial(engine::GameObject& root) { root.AddComponent<TestMetaTutorial>(); }
// Registers the builder under the name that a test puts in the manager's metaTutorial field, which
// is how the manager can create this tutorial.
PLIMSETT_REGISTER_PREFAB("TestMetaTutorial", BuildMetaTutorial)

using GameFlowTest = testing_support::FlowTest;

// Both helpers throw if the value holds another type, so they check the type of a parameter as
// well as its content.
std::string Text(const AnalyticsValue& v) { return std::get<std::string>(v); }
int Int(const AnalyticsValue& v) { return std::get<int32_t>(v); }

TEST_F(GameFlowTest, FirstStartWritesTheStartingValuesAndPreloadsTheFirstLevel) {
  BootStartupScene();
  EXPECT_EQ(Saves::SelectedStoreItem().Value(), "0");
  EXPECT_EQ(Saves::BossMode().Value(), 1);
  EXPECT_EQ(Saves::NextGiftLevel().Value(), 4);
  EXPECT_EQ(fakes().analytics->initializeCalls, 1);
  ASSERT_TRUE(manager().PendingLoad());
  // No level is complete, so the first level is in slot 0 % 30 + 2 = 2.
  EXPECT_EQ(manager().PendingLoad()->buildIndex(), 2);
  Tick(3);
  EXPECT_EQ(ActiveIndex(), 0) << "activation is held back until the services are ready";
  // A load whose activation is held back stops at 0.9; the rest follows when the scene may
  // activate.
  EXPECT_FLOAT_EQ(manager().PendingLoad()->progress(), 0.9f);
  EXPECT_FALSE(GameManager::CanPlay);
}

TEST_F(GameFlowTest, TheFirstLevelWaitsForTheFacadeAndTheRemoteConfiguration) {
  BootStartupScene();
  fakes().publisher->CompleteInitialization();
  Tick(10);
  EXPECT_EQ(ActiveIndex(), 0) << "remote configuration not ready yet";
  // The answers arrive in the opposite order to ReachStartPanel, so between them the two cover
  // both orders.
  fakes().analytics->CompleteFetch({});
  Tick(3);
  EXPECT_EQ(ActiveIndex(), 2);
  EXPECT_EQ(CurrentPanel(), START);
}

TEST_F(GameFlowTest, AFacadeThatInitialisedEarlierStillStartsTheGame) {
  // No completion callback will come in this test, so the loader has to look at the flag as well
  // as subscribe.
  fakes().publisher->initialized = true;  // before the loader subscribed
  fakes().analytics->CompleteFetch({});
  BootStartupScene();
  Tick(3);
  EXPECT_EQ(ActiveIndex(), 2);
  EXPECT_EQ(CurrentPanel(), START);
}

TEST_F(GameFlowTest, LaterStartMovesTheNextGiftLevelOnlyFromTheFifthLevelOn) {
  struct Case {
    int levelComplete, nextGift;
  };
  // With 3 levels complete the next gift stays at 4; with 4 it moves to 9, and with 10 to 14. The
  // slots to preload are 5, 6 and 12.
  for (const Case c : {Case{3, 4}, Case{4, 9}, Case{10, 14}}) {
    StartWithSaves({{"Level", c.levelComplete}, {"BossMode", 0}});
    BootStartupScene();
    EXPECT_EQ(Saves::NextGiftLevel().Value(), c.nextGift) << c.levelComplete;
    // Saved as 0 above, so 1 shows that a later start sets the boss mode again.
    EXPECT_EQ(Saves::BossMode().Value(), 1);
    EXPECT_EQ(manager().PendingLoad()->buildIndex(), c.levelComplete % 30 + 2);
    // Clears this case's values, or the gift level written now would be read by the next case.
    engine::PreferenceStore::Get().DeleteAll();
  }
}

TEST_F(GameFlowTest, StartWinAndNextLevelReportAndSwitchScenes) {
  BootStartupScene();
  ReachStartPanel();
  events().OnGameStart.Raise();
  Tick();
  EXPECT_TRUE(GameManager::CanPlay);
  EXPECT_EQ(CurrentPanel(), GAME);
  ASSERT_NE(fakes().publisher->Last("LevelStarted"), nullptr);
  EXPECT_EQ(fakes().publisher->Last("LevelStarted")->levelNumber, 1);
  // A reference, so events reported later in the test appear in it without being fetched again.
  auto& reported = fakes().eventAnalytics->events;
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0].name, "level_start");
  ASSERT_EQ(reported[0].parameters.size(), 2u);
  EXPECT_EQ(reported[0].parameters[0].first, "level_number");
  EXPECT_EQ(Int(reported[0].parameters[0].second), 1);
  EXPECT_EQ(reported[0].parameters[1].first, "level_name");
  EXPECT_EQ(Text(reported[0].parameters[1].second), "Level 02");

  TickSeconds(2.0);
  events().OnWinFinish.Raise();
  EXPECT_EQ(Saves::LevelComplete().Value(), 1);
  ASSERT_NE(fakes().publisher->Last("LevelCompleted"), nullptr);
  EXPECT_EQ(fakes().publisher->Last("LevelCompleted")->levelNumber, 1);
  EXPECT_TRUE(fakes().publisher->Last("LevelCompleted")->success);
  ASSERT_EQ(reported.size(), 2u);
  EXPECT_EQ(reported[1].name, "level_finish");
  ASSERT_EQ(reported[1].parameters.size(), 4u);
  EXPECT_EQ(Int(reported[1].parameters[0].second), 1);
  // The level name differs from the Level 02 sent at the start, although the same scene is still
  // active. The level number is 1 in both events.
  EXPECT_EQ(Text(reported[1].parameters[1].second), "Level 12");
  EXPECT_EQ(Text(reported[1].parameters[2].second), "win");
  EXPECT_EQ(reported[1].parameters[3].first, "time");
  // Play lasted one tick plus 2 s, about 2.02 s, which is within the tolerance.
  EXPECT_NEAR(std::get<float>(reported[1].parameters[3].second), 2.0f, 0.05f);

  // At 0.4 s the 0.5 s win pause is still running; the next step brings the total to 0.6 s and
  // passes it.
  TickSeconds(0.4);
  EXPECT_TRUE(GameManager::CanPlay) << "play goes on after the win";
  TickSeconds(0.2);  // the win pause is 0.5 s: the manager stops play as it opens the panel
  EXPECT_EQ(CurrentPanel(), WIN);
  EXPECT_FALSE(GameManager::CanPlay);
  ASSERT_TRUE(manager().PendingLoad());
  // The win has raised the count to 1, so slot 1 % 30 + 2 = 3 is preloaded while slot 2 stays
  // active.
  EXPECT_EQ(manager().PendingLoad()->buildIndex(), 3);
  EXPECT_EQ(ActiveIndex(), 2) << "the next level waits for the player";

  events().OnNextLevel.Raise();
  Tick(4);
  EXPECT_EQ(ActiveIndex(), 3);
  EXPECT_EQ(CurrentPanel(), START);
}

TEST_F(GameFlowTest, WinningTheSeventhLevelReportsSevenAndPreloadsIndexNine) {
  StartWithSaves({{"Level", 6}});
  BootStartupScene();
  ReachStartPanel();
  PlayLevelToWin();
  EXPECT_EQ(fakes().publisher->Last("LevelCompleted")->levelNumber, 7);
  // The win raises the count from 6 to 7, and 7 % 30 + 2 = 9.
  EXPECT_EQ(manager().PendingLoad()->buildIndex(), 9);
}

TEST_F(GameFlowTest, TheRatingPanelOpensOnceAtTheConfiguredLevelInsteadOfAnInterstitial) {
  StartWithSaves({{"Level", 3}});
  BootStartupScene();
  auto* ads = engine::GameObject::Create("Ads")->AddComponent<CountingAds>();
  // ReachStartPanel replaces the start-up scene, which would otherwise take the counter with it.
  engine::DontDestroyOnLoad(ads->gameObject());
  ReachStartPanel();
  PlayLevelToWin();  // counter 4: the fifth level is next, levelShowRateUs = 5
  events().OnNextLevel.Raise();
  Tick(4);
  EXPECT_EQ(ads->interstitials, 0);
  EXPECT_EQ(CurrentPanel(), RATE);
  // The rating panel lies on top of the start panel, so Back returns to the start panel without
  // reopening it.
  EXPECT_EQ(ui().StackIds(), (std::vector<int>{START, RATE}));
  EXPECT_EQ(Saves::RateUs().Value(), 1);
  ui().Back();
  EXPECT_EQ(CurrentPanel(), START);

  // The count goes to 5 and RateUs is already saved as 1, so this move asks for an interstitial.
  PlayLevelToWin();
  events().OnNextLevel.Raise();
  Tick(4);
  EXPECT_EQ(ads->interstitials, 1) << "every other level asks for an interstitial";
  EXPECT_EQ(CurrentPanel(), START);
}

TEST_F(GameFlowTest, AHitLosesTheLevelThreeSecondsLater) {
  StartWithSaves({{"Level", 2}});
  BootStartupScene();
  ReachStartPanel();
  int losses = 0;
  events().OnGameLose.Subscribe([&] { ++losses; });
  events().OnGameStart.Raise();
  TickSeconds(1.0);
  events().OnPlayerGetHit.Raise();
  EXPECT_FALSE(GameManager::CanPlay);
  EXPECT_EQ(fakes().haptics->played.size(), 1u);
  // Stops just short of the 3 s delay; the next 0.2 s brings the total to 3.1 s and the loss.
  TickSeconds(2.9);
  EXPECT_EQ(losses, 0);
  TickSeconds(0.2);
  EXPECT_EQ(losses, 1);
  EXPECT_TRUE(GameManager::PlayLose);
  const auto* completed = fakes().publisher->Last("LevelCompleted");
  ASSERT_NE(completed, nullptr);
  // The count is still 2 after a loss, so the level reported is 3.
  EXPECT_EQ(completed->levelNumber, 3);
  EXPECT_FALSE(completed->success);
  const auto& lose = fakes().eventAnalytics->events.back();
  EXPECT_EQ(lose.name, "level_finish");
  EXPECT_EQ(Text(lose.parameters[2].second), "lose");
  // Play ran for 1 s before the hit. The delay of 3 s must not be added to the reported time.
  EXPECT_NEAR(std::get<float>(lose.parameters[3].second), 1.0f, 0.05f) << "play time stops at the hit";
  TickSeconds(0.3);  // lose pause 0.25 s
  EXPECT_EQ(CurrentPanel(), LOSE);

  events().OnRestartEvent.Raise();
  Tick(6);
  // A restart leaves the count at 2, so the same slot, 2 % 30 + 2 = 4, is loaded again.
  EXPECT_EQ(ActiveIndex(), 4);
  EXPECT_EQ(CurrentPanel(), START);
}

TEST_F(GameFlowTest, RestartingDuringTheThreeSecondsPreventsTheLoss) {
  BootStartupScene();
  ReachStartPanel();
  int losses = 0;
  events().OnGameLose.Subscribe([&] { ++losses; });
  events().OnGameStart.Raise();
  Tick();
  events().OnPlayerGetHit.Raise();
  TickSeconds(1.0);
  events().OnRestartEvent.Raise();
  // The restart comes 1 s after the hit. Waiting 4 s more goes well past the moment when the loss
  // was due.
  TickSeconds(4.0);
  EXPECT_EQ(losses, 0);
  EXPECT_EQ(CurrentPanel(), START);
}

TEST_F(GameFlowTest, TheTimerCountsOnlyWhilePlaying) {
  BootStartupScene();
  ReachStartPanel();
  TickSeconds(1.0);
  EXPECT_EQ(events().timer, 0.0f);
  events().OnGameStart.Raise();
  TickSeconds(1.5);
  EXPECT_NEAR(events().timer, 1.5f, 0.02f);
  // The hit ends play, so the second that follows adds nothing to the timer. A new start then sets
  // it back to 0.
  events().OnPlayerGetHit.Raise();
  TickSeconds(1.0);
  EXPECT_NEAR(events().timer, 1.5f, 0.02f);
  events().OnGameStart.Raise();
  EXPECT_EQ(events().timer, 0.0f);
}

TEST_F(GameFlowTest, EachRemoteValueIsAppliedOnItsOwn) {
  BootStartupScene();
  // The publisher has not completed its initialisation, yet the values are applied: they depend on
  // the fetch alone.
  fakes().analytics->CompleteFetch({{"meta_start", "0"}, {"meta_inter", "0"}});
  EXPECT_EQ(Saves::MetaStartLevel().Value(), 0);
  EXPECT_EQ(Saves::InterAfterMetaExit().Value(), 0);
  testing_support::LogCapture warnings(1);
  // Spaces around a number and a leading plus are accepted, so " +1 " gives 1, while a word is
  // refused with a warning.
  fakes().analytics->CompleteFetch({{"meta_start", "twelve"}, {"meta_inter", " +1 "}});
  EXPECT_EQ(Saves::MetaStartLevel().Value(), 0) << "a value that is not an integer is not applied";
  EXPECT_EQ(Saves::InterAfterMetaExit().Value(), 1) << "and does not keep the other key from being applied";
  EXPECT_TRUE(warnings.Contains("meta_start = 'twelve' is not an integer"));
  fakes().analytics->CompleteFetch({{"meta_start", "25"}});
  EXPECT_EQ(Saves::MetaStartLevel().Value(), 25);
  EXPECT_EQ(Saves::InterAfterMetaExit().Value(), 1) << "an absent key keeps the current value";
}

TEST_F(GameFlowTest, TheMetaTutorialAppearsOnceBucksAreHeldAtAMultipleOfFive) {
  // The win below raises the count to 20, a multiple of five, so the lack of bucks is the one
  // condition that keeps the tutorial away.
  StartWithSaves({{"Level", 19}});
  BootStartupScene();
  ASSERT_TRUE(game::SetFields(manager(), {{"metaTutorial", "TestMetaTutorial"}}));
  auto* move = engine::GameObject::Create("MoveTutorial", ui().transform())->AddComponent<MoveTutorial>();
  ReachStartPanel();
  PlayLevelToWin();  // counter 20, no bucks
  events().OnNextLevel.Raise();
  Tick(4);
  EXPECT_EQ(ui().GetComponentInChildren<TestMetaTutorial>(), nullptr);
  EXPECT_TRUE(move->gameObject()->activeSelf());

  Saves::HardCurrency().SetValue(50);
  // The counts 21 to 24 must show nothing even with 50 bucks held; 25 is the next multiple of
  // five.
  for (int level = 21; level <= 25; ++level) {
    PlayLevelToWin();
    events().OnNextLevel.Raise();
    Tick(4);
    const bool shown = ui().GetComponentInChildren<TestMetaTutorial>() != nullptr;
    EXPECT_EQ(shown, level == 25) << level;
  }
  // The move tutorial was still active at 20 and is now hidden, so it makes way when the meta
  // tutorial appears.
  EXPECT_FALSE(move->gameObject()->activeSelf());
  Tick();
  EXPECT_EQ(Saves::MetaTutorial().Value(), 1);
  // Includes inactive objects, so a tutorial that was created but is not showing is counted too.
  auto tutorials = engine::FindObjectsOfType<TestMetaTutorial>(true);
  for (int level = 26; level <= 30; ++level) {
    PlayLevelToWin();
    events().OnNextLevel.Raise();
    Tick(4);
  }
  // Count 30 is a multiple of five again and the bucks have not been spent, so the saved flag is
  // what prevents a second tutorial.
  EXPECT_EQ(engine::FindObjectsOfType<TestMetaTutorial>(true).size(), tutorials.size());
}

TEST_F(GameFlowTest, ASecondManagerDestroysItselfAndTheFirstKeepsWorking) {
  BootStartupScene();
  auto* duplicate = engine::GameObject::Create("GameManager 2")->AddComponent<GameManager>();
  // Turns false when the duplicate is destroyed, which the plain pointer cannot show.
  engine::Ref<GameManager> duplicateRef(duplicate);
  Tick();
  EXPECT_FALSE(duplicateRef);
  EXPECT_EQ(GameManager::Instance(), &manager());
  ReachStartPanel();
  events().OnGameStart.Raise();
  Tick();
  events().OnWinFinish.Raise();
  // Two managers listening to OnWinFinish would have raised the count to 2.
  EXPECT_EQ(Saves::LevelComplete().Value(), 1) << "the win is counted once";
}

}  // namespace

namespace {

TEST_F(GameFlowTest, TheDebugWinKeyWinsTheRunningLevelOnce) {
  BootStartupScene();
  auto* controls = engine::GameObject::Create("Debug")->AddComponent<DebugLevelControls>();
  // The controls are created in the start-up scene and have to survive the load of the first
  // level.
  engine::DontDestroyOnLoad(controls->gameObject());
  ReachStartPanel();
  engine::Input::InjectKeyDown(engine::KeyCode::F5);
  Tick(2);
  // The key has no effect before OnGameStart, so the start panel cannot be skipped into a win.
  EXPECT_EQ(Saves::LevelComplete().Value(), 0) << "no level is played yet";
  events().OnGameStart.Raise();
  Tick();
  // The key is sent and released twice while the level runs, but the count must stop at 1.
  for (int i = 0; i < 2; ++i) {
    engine::Input::InjectKeyDown(engine::KeyCode::F5);
    Tick();
    engine::Input::InjectKeyUp(engine::KeyCode::F5);
    Tick();
  }
  EXPECT_EQ(Saves::LevelComplete().Value(), 1);
}

}  // namespace
