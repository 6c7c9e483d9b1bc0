#pragma once
// The real advertising adapter over the recording ad fakes, for tests of anything that shows
// ads (win panels, boss results, the office). Typical use, with platform::testing::FakeServices
// installed:
//
//   auto* ads = testing_support::AddAdvertisingAdapter();
//   testing_support::ScriptRewardedShows(fakes, testing_support::RewardedOutcome::Watched);
//   Tick();   // the adapter subscribes to the mediation fake when it first runs
//   ... press the reward button ...
//   Tick(6);  // the fake's callbacks are handed over one a frame
//
// Or set Saves::ForceRewardedAds() to 1: every reward is granted at once, without a video.

#include <nlohmann/json.hpp>

#include "platform/testing/FakeServices.h"

namespace game {
class AdvertisingAdapter;
}

namespace testing_support {

// An object with the adapter in the current scene (it survives scene loads). Fields as given
// (e.g. {{"_interstitialTimer", 30}}); the game settings' defaults apply without "gameSettings".
game::AdvertisingAdapter* AddAdvertisingAdapter(const nlohmann::json& fields = nlohmann::json::object());

enum class RewardedOutcome {
  Watched,      // opened, ended, reward granted, closed
  ClosedEarly,  // opened, closed without reward
  ShowFailed,   // the show fails at once
};

// Makes a rewarded video available and lets every rewarded show the facade is asked for play
// out as `outcome` in the mediation fake; after a watched or closed video one is available
// again.
void ScriptRewardedShows(platform::testing::FakeServices& fakes, RewardedOutcome outcome);
// Makes an interstitial ready; every interstitial show opens, succeeds and closes, and the
// next one is ready again.
void ScriptInterstitialShows(platform::testing::FakeServices& fakes);

}  // namespace testing_support
