#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <map>
#include <optional>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "game/autoplay/AutoPlayer.h"
#include "tests/support/EngineFixture.h"

using namespace game;
using engine::Input;
using engine::Vec2;

namespace {

class AutoPlayerTest : public testing_support::EngineTest {
 protected:
  std::map<std::string, Vec2> visible;
  bool enemyNear = false;
  AutoPlayer* bot = nullptr;

  void Make(int levels, std::optional<uint64_t> rewardedSeed = std::nullopt) {
    engine::Screen::SetResolution(540, 960);
    Input::SetNamedPointResolver([this](const std::string& name) -> std::optional<Vec2> {
      auto it = visible.find(name);
      if (it == visible.end()) return std::nullopt;
      return it->second;
    });
    bot = static_cast<AutoPlayer*>(engine().AddSystem(
        std::make_unique<AutoPlayer>(AutoPlayer::Options{levels, rewardedSeed}, [this] { return enemyNear; })));
  }
  void TearDown() override {
    Input::SetNamedPointResolver({});
    EngineTest::TearDown();
  }
};

TEST_F(AutoPlayerTest, TapsAButtonAfterReactingAndOnlyOncePerAppearance) {
  Make(0);
  visible["StartButton"] = {270, 100};
  int downs = 0;
  Vec2 where{0, 0};
  for (int f = 0; f < 60; ++f) {
    Tick();
    if (Input::GetMouseButtonDown(0)) {
      ++downs;
      where = Input::mousePosition();
      EXPECT_GE(f, 17) << "tapped before the reaction time";  // 0.3 s at 60 frames a second
    }
  }
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(where, Vec2(270, 100));
  EXPECT_FALSE(Input::GetMouseButton(0));  // released again
}

TEST_F(AutoPlayerTest, SwingsAcrossTheScreenWhileAnEnemyIsInReach) {
  Make(0);
  enemyNear = true;
  float minX = 1e9f, maxX = -1e9f;
  int strongFrames = 0, heldFrames = 0;
  Vec2 last{0, 0};
  for (int f = 0; f < 90; ++f) {
    Tick();
    if (Input::GetMouseButton(0) && !Input::GetMouseButtonDown(0)) {
      ++heldFrames;
      const Vec2 p = Input::mousePosition();
      minX = std::min(minX, p.x);
      maxX = std::max(maxX, p.x);
      // Per-frame travel in thousandths of the screen width: the weapon's strength.
      if (std::fabs(p.x - last.x) / 540.0f * 1000.0f >= 10.0f) ++strongFrames;
    }
    last = Input::mousePosition();
  }
  EXPECT_EQ(heldFrames, 89);
  EXPECT_LT(minX, 0.2f * 540);
  EXPECT_GT(maxX, 0.8f * 540);
  // The finger never rests while the enemy is near, not even where it turns: a weapon that
  // enters an enemy on a still frame would miss it for the whole sweep.
  EXPECT_EQ(strongFrames, heldFrames);
  enemyNear = false;
  Tick(2);
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(bot->swings(), 1);
}

TEST_F(AutoPlayerTest, ResultScreensCountLevelsAndQuitAfterTheLast) {
  Make(2);
  visible["WinPanel"] = {270, 480};  // the pay-out runs; the panel goes on by itself
  Tick(40);
  EXPECT_EQ(bot->wins(), 0) << "a win counts once the next level's start screen shows";
  visible.erase("WinPanel");
  visible["StartButton"] = {270, 100};
  Tick(40);
  EXPECT_EQ(bot->wins(), 1);
  visible.erase("StartButton");
  Tick(5);
  EXPECT_FALSE(engine::Application::isQuitRequested());
  visible["LosePanel"] = {270, 480};
  visible["RestartButton"] = {270, 300};
  Tick(40);
  EXPECT_EQ(bot->losses(), 1);
  EXPECT_TRUE(engine::Application::isQuitRequested());
}

TEST_F(AutoPlayerTest, LiftsTheFingerWhenAPanelAppearsMidSwing) {
  Make(0);
  enemyNear = true;
  Tick(10);
  ASSERT_TRUE(Input::GetMouseButton(0));
  visible["LosePanel"] = {270, 480};
  visible["RestartButton"] = {270, 300};
  Tick(AutoPlayer::GLANCE_FRAMES + 1);  // the bot glances at the screen a few times a second
  EXPECT_FALSE(Input::GetMouseButton(0));
  Tick(40);
  EXPECT_EQ(bot->losses(), 1);
}

class AutoPlayerOfferTest : public AutoPlayerTest {
 protected:
  const Vec2 reward{270, 300};
  const Vec2 skip{270, 150};
  // Shows one offer (a gift for a video) and returns which button the bot pressed.
  std::string Offer(bool rewardReady = true, int frames = 150) {
    if (rewardReady) visible["RewardButtonGift"] = reward;
    visible["SkipGiftButton"] = skip;
    std::string pressed;
    for (int f = 0; f < frames && pressed.empty(); ++f) {
      Tick();
      if (Input::GetMouseButtonDown(0)) pressed = Input::mousePosition() == reward ? "reward" : "skip";
    }
    visible.erase("RewardButtonGift");
    visible.erase("SkipGiftButton");
    Tick(3);
    return pressed;
  }
  // The level ends: the next start screen shows and is tapped.
  void NextLevel() {
    visible["WinPanel"] = {270, 480};
    Tick(10);
    visible.erase("WinPanel");
    visible["StartButton"] = {270, 100};
    Tick(40);
    visible.erase("StartButton");
    Tick(3);
  }
};

TEST_F(AutoPlayerOfferTest, WithoutRewardedPlayEveryOfferIsDeclined) {
  Make(0);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(Offer(), "skip");
    NextLevel();
  }
  EXPECT_EQ(bot->videosTaken(), 0);
  EXPECT_EQ(bot->offersDeclined(), 6);
}

TEST_F(AutoPlayerOfferTest, RewardedPlayTakesSomeVideosAndRepeatsItsChoicesForTheSameSeed) {
  std::vector<std::string> first;
  for (int run = 0; run < 2; ++run) {
    RestartEngine();
    visible.clear();
    Make(0, 7);
    std::vector<std::string> choices;
    for (int i = 0; i < 12; ++i) {
      choices.push_back(Offer());
      NextLevel();
    }
    const auto taken = std::count(choices.begin(), choices.end(), "reward");
    EXPECT_GT(taken, 0);
    EXPECT_LT(taken, 12);
    if (run == 0) first = choices;
    else EXPECT_EQ(choices, first) << "the same seed, the same choices";
  }
}

TEST_F(AutoPlayerOfferTest, AnOfferMadeAgainAfterAVideoOnTheSamePanelIsDeclined) {
  Make(0, 7);
  std::string pressed;
  while ((pressed = Offer()) != "reward") {
    ASSERT_EQ(pressed, "skip");
    NextLevel();
  }
  EXPECT_EQ(Offer(), "skip") << "the video paid nothing and the offer came back: the bot goes on";
}

TEST_F(AutoPlayerOfferTest, AWantedVideoThatIsNotReadyIsDeclinedAfterAWhile) {
  Make(0, 7);
  int unavailable = 0;
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(Offer(/*rewardReady=*/false), "skip");
    unavailable = bot->videosUnavailable();
    NextLevel();
  }
  EXPECT_GT(unavailable, 0);
  EXPECT_EQ(bot->videosTaken(), 0);
}

}  // namespace
