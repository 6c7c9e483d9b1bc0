// The game manager's side of the office tutorial with the real overlay: shown over the start
// panel when the player first qualifies, and never again, even when the game was quit while
// its lock screen was up.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/core/GameEvents.h"
#include "game/core/Saves.h"
#include "game/meta/MetaTutorial.h"
#include "game/ui/UI.h"
#include "tests/game/core/FlowFixture.h"

namespace {

using game::MetaTutorial;
using game::Saves;

class OfficeTutorialFlowTest : public testing_support::FlowTest {
 protected:
  void Boot() {
    managerFields = {{"metaTutorial", "UI/MetaTutorial"}};
    BootStartupScene();
    ReachStartPanel();
    Tick(2);
  }
};

TEST_F(OfficeTutorialFlowTest, QuittingOnTheLockScreenStillCountsTheTutorialAsDone) {
  StartWithSaves({{"Level", 20}, {"HardCurrency", 50}});
  Boot();
  auto* tutorial = engine::FindObjectOfType<MetaTutorial>(true);
  ASSERT_NE(tutorial, nullptr);
  EXPECT_EQ(tutorial->State(), MetaTutorial::States::LockScreen);
  EXPECT_TRUE(tutorial->transform()->IsChildOf(*ui().transform()));
  EXPECT_EQ(Saves::MetaTutorial().Value(), 1);

  RestartEngine();  // quit with the lock screen up, start again
  Boot();
  EXPECT_EQ(engine::FindObjectOfType<MetaTutorial>(true), nullptr);
  EXPECT_EQ(Saves::MetaTutorial().Value(), 1);
}

TEST_F(OfficeTutorialFlowTest, AHitAfterTheWinDoesNotLoseTheWonLevel) {
  StartWithSaves({{"Level", 3}});
  Boot();
  int losses = 0;
  events().OnGameLose.Subscribe([&] { ++losses; });
  events().OnGameStart.Raise();
  TickSeconds(1.0);
  events().OnWinFinish.Raise();
  events().OnPlayerGetHit.Raise();  // the first pack, still on its way, reaches the player
  TickSeconds(4.0);
  EXPECT_EQ(losses, 0);
  EXPECT_EQ(Saves::LevelComplete().Value(), 4);
  events().OnNextLevel.Raise();
  TickSeconds(1.0);
  events().OnGameStart.Raise();
  events().OnPlayerGetHit.Raise();
  TickSeconds(3.5);
  EXPECT_EQ(losses, 1) << "the next level can be lost again";
}

TEST_F(OfficeTutorialFlowTest, NoBucksNoTutorial) {
  StartWithSaves({{"Level", 20}, {"HardCurrency", 0}});
  Boot();
  EXPECT_EQ(engine::FindObjectOfType<MetaTutorial>(true), nullptr);
  EXPECT_EQ(Saves::MetaTutorial().Value(), 0);
}

}  // namespace
