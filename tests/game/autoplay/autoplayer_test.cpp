#include <gtest/gtest.h>

#include <cmath>
#include <map>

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

  void Make(int levels) {
    engine::Screen::SetResolution(540, 960);
    Input::SetNamedPointResolver([this](const std::string& name) -> std::optional<Vec2> {
      auto it = visible.find(name);
      if (it == visible.end()) return std::nullopt;
      return it->second;
    });
    bot = static_cast<AutoPlayer*>(
        engine().AddSystem(std::make_unique<AutoPlayer>(levels, [this] { return enemyNear; })));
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

TEST_F(AutoPlayerTest, ResultButtonsCountLevelsAndQuitAfterTheLast) {
  Make(2);
  visible["NextLevelButton"] = {270, 200};
  Tick(40);
  EXPECT_EQ(bot->wins(), 1);
  visible.erase("NextLevelButton");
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

}  // namespace
