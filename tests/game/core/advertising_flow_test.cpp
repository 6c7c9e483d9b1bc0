// The game flow asks the real advertising adapter for the banner when the first level loads
// and for an interstitial when the player goes on to the next level.

#include <gtest/gtest.h>

#include "game/ads/AdvertisingAdapter.h"
#include "game/core/GameEvents.h"
#include "game/core/Saves.h"
#include "tests/game/core/FlowFixture.h"
#include "tests/support/AdvertisingFixture.h"

using namespace game;

namespace {

class AdvertisingFlowTest : public testing_support::FlowTest {};

TEST_F(AdvertisingFlowTest, TheFirstLevelRequestsTheBannerAndGoingOnAsksForAnInterstitial) {
  StartWithSaves({{"Level", 5}});
  BootStartupScene();
  testing_support::AddAdvertisingAdapter({{"gameSettings", "settings/GameSettings.json"}, {"_interstitialTimer", 30}});
  testing_support::ScriptInterstitialShows(fakes());
  ReachStartPanel();
  const auto* banner = fakes().publisher->Last("LoadBanner");
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->placement, "main_screen");

  PlayLevelToWin();
  events().OnNextLevel.Raise();
  Tick(4);
  ASSERT_EQ(fakes().publisher->CountOf("ShowInterstitial"), 1);
  EXPECT_EQ(fakes().publisher->Last("ShowInterstitial")->placement, "int_win");

  PlayLevelToWin();  // 4 s later: inside the cool-down
  events().OnNextLevel.Raise();
  Tick(4);
  EXPECT_EQ(fakes().publisher->CountOf("ShowInterstitial"), 1);
}

}  // namespace
