/*
 * Steps an AdOverlay through Show, Update and Close with hand-picked time steps, so no engine or
 * real clock is involved. OverlayLog is attached before Show and turns the callbacks into a list
 * of strings, which lets a test compare both which events came and in what order. The cases cover
 * a full view, an early close, views that pay nothing and refused calls to Show.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ads/AdOverlay.h"

namespace {

using platform::AdKind;
using platform::AdOverlay;

// The handlers capture this, so a log must stay at its address for as long as its overlay can
// raise events.
struct OverlayLog {
  std::vector<std::string> events;
  explicit OverlayLog(AdOverlay& overlay) {
    overlay.OnEnded().Subscribe([this] { events.push_back("ended"); });
    overlay.OnReward().Subscribe([this] { events.push_back("reward"); });
    overlay.OnClosed().Subscribe([this](bool watched) { events.push_back(watched ? "closed" : "closed early"); });
  }
};

TEST(AdOverlay, RewardedWatchedToEndRewardsBeforeClosing) {
  AdOverlay overlay;
  OverlayLog log(overlay);
  ASSERT_TRUE(overlay.Show(AdKind::Rewarded, "gift_get", 2.0, true));
  EXPECT_EQ(overlay.countdownSeconds(), 2);
  for (int i = 0; i < 119; ++i) overlay.Update(1.0 / 60.0);
  EXPECT_EQ(overlay.state(), AdOverlay::State::Playing);
  EXPECT_EQ(overlay.countdownSeconds(), 1);
  // After 119 steps about 0.017 s remain, which still rounds up to 1. The extra microsecond keeps
  // rounding in the 120 additions from leaving the sum just short of 2.0.
  overlay.Update(1.0 / 60.0 + 1e-6);
  EXPECT_EQ(overlay.state(), AdOverlay::State::Finished);
  EXPECT_EQ(overlay.countdownSeconds(), 0);
  EXPECT_TRUE(overlay.Close());
  EXPECT_EQ(log.events, (std::vector<std::string>{"ended", "reward", "closed"}));
  EXPECT_FALSE(overlay.isVisible());
  EXPECT_FALSE(overlay.Close());
}

TEST(AdOverlay, ClosingBeforeTheEndForfeitsTheReward) {
  AdOverlay overlay;
  OverlayLog log(overlay);
  overlay.Show(AdKind::Rewarded, "shop_get_coins", 5.0, true);
  overlay.Update(4.9);
  overlay.Close();
  overlay.Update(1.0);  // nothing more after closing
  EXPECT_EQ(log.events, (std::vector<std::string>{"closed early"}));
}

TEST(AdOverlay, NoRewardWithoutPayOutOrForInterstitials) {
  for (auto [kind, grants] : {std::pair{AdKind::Rewarded, false}, std::pair{AdKind::Interstitial, true}}) {
    AdOverlay overlay;
    OverlayLog log(overlay);
    overlay.Show(kind, "int_win", 1.0, grants);
    overlay.Update(1.5);
    overlay.Close();
    EXPECT_EQ(log.events, (std::vector<std::string>{"ended", "closed"}));
  }
}

TEST(AdOverlay, ShowIsRefusedWhileAnAdIsOnScreenOrWithoutDuration) {
  AdOverlay overlay;
  EXPECT_FALSE(overlay.Show(AdKind::Rewarded, "a", 0.0, true));
  EXPECT_TRUE(overlay.Show(AdKind::Rewarded, "a", 3.0, true));
  // A refused Show must also leave the running ad's placement and kind untouched.
  EXPECT_FALSE(overlay.Show(AdKind::Interstitial, "b", 3.0, false));
  EXPECT_EQ(overlay.placement(), "a");
  EXPECT_EQ(overlay.kind(), AdKind::Rewarded);
}

}  // namespace
