// The boss reward panel on the game's real canvas, over the real advertising adapter and the
// recording ad fakes: the win panel hands a boss level over to it while the office is off.

#include <gtest/gtest.h>

#include <climits>

#include "game/boss/WinBossPanel.h"
#include "game/core/Saves.h"
#include "game/ui/FinishBonusView.h"
#include "game/ui/WinPanel.h"
#include "tests/game/ui/ScreensFixture.h"
#include "tests/support/AdvertisingFixture.h"

using namespace game;
using testing_support::RewardedOutcome;

namespace {

constexpr const char* PANEL = "WinPanel/WinBossPanel";

class WinBossPanelTest : public testing_support::ScreensTest {
 protected:
  // Brings the game to the moment a level was won. The saves are written before the canvas is
  // built, and the adapter and the video outcome are ready before the panel opens. The 100 coins
  // held at the start make a payment show as a difference, and a metaStart of 0 turns the office
  // off.
  void Win(int level, RewardedOutcome outcome = RewardedOutcome::Watched, int metaStart = 0) {
    Saves::LevelComplete().SetValue(level);
    Saves::MetaStartLevel().SetValue(metaStart);
    Saves::SoftCurrency().SetValue(100);
    BuildScreens();
    testing_support::AddAdvertisingAdapter();
    testing_support::ScriptRewardedShows(fakes(), outcome);
    Tick(3);
    events().OnNextLevel.Subscribe([this] { ++nexts; });
    UI::Instance()->Open(static_cast<int>(PanelId::WinPanel));
    Tick(1);
    panel = Find(PANEL)->GetComponent<WinBossPanel>();
  }
  // Turns seconds into whole frames at 60 a second. The added half rounds to the nearest frame, so
  // 3.6 s gives 216 even if the product lands a hair below it.
  void Seconds(double s) { Tick(static_cast<int>(s * 60.0 + 0.5)); }
  // A missing object or button counts as not pressable, so a test can ask about a path before it
  // exists.
  bool Pressable(const std::string& path) const {
    engine::GameObject* go = Find(path);
    auto* button = go ? go->GetComponent<engine::ui::Button>() : nullptr;
    return button && go->activeInHierarchy() && button->IsInteractable();
  }
  FinishBonusView& Bar() const { return *Find(std::string(PANEL) + "/FinishBonusView")->GetComponent<FinishBonusView>(); }
  // Presses the video button while the arrow is over `multiplier`.
  void ClaimAt(int multiplier) {
    // Steps one frame at a time so the arrow cannot jump past the wanted field. The 600 frames,
    // ten seconds, keep a value that never comes from hanging the test; the ASSERT then leaves
    // before the press.
    for (int f = 0; f < 600 && Bar().Bonus != multiplier; ++f) Tick();
    ASSERT_EQ(Bar().Bonus, multiplier);
    Press(std::string(PANEL) + "/ButtonBlock/RewardButtonBoss");
  }
  // Counts only video requests for this placement, so requests made for another reward do not blur
  // the number.
  int Requests(const std::string& placement) {
    int n = 0;
    for (const auto& c : fakes().publisher->calls) n += c.name == "ShowRewardedVideo" && c.placement == placement;
    return n;
  }
  WinBossPanel* panel = nullptr;
  int nexts = 0;
};

// Bosses come every five levels and the reward is 200 + (level / 5 - 1) x 50, so level 30 gives
// 200 + 5 x 50 = 450. For INT_MAX the formula would reach about 21 billion, so the result stops at
// the largest int.
TEST(WinBossPanelRules, TheRewardGrowsWithEveryBoss) {
  EconomicConfig config;
  EXPECT_EQ(WinBossPanel::BossCoins(config, 5), 200) << "the first boss pays the base";
  EXPECT_EQ(WinBossPanel::BossCoins(config, 10), 250) << "and each later one 50 more";
  EXPECT_EQ(WinBossPanel::BossCoins(config, 30), 450);
  EXPECT_EQ(WinBossPanel::BossCoins(config, INT_MAX), INT_MAX) << "a saved level may hold any number";
}

TEST_F(WinBossPanelTest, WithTheOfficeOnTheWinPanelPaysTheBossInBucksItself) {
  // Level 10 is below the office's start level of 20, yet any value other than 0 counts as the
  // office being on. The boss panel stays closed and the win panel runs its own sequence.
  Win(10, RewardedOutcome::Watched, /*metaStart=*/20);
  EXPECT_FALSE(Find(PANEL)->activeSelf());
  EXPECT_TRUE(Find("WinPanel")->GetComponent<WinPanel>()->IsAction());
}

TEST_F(WinBossPanelTest, StoppingOnX3AndWatchingPaysThreeTimesTheReward) {
  Win(10);
  ASSERT_TRUE(Find(PANEL)->activeInHierarchy()) << "the office is off: the boss is paid in coins";
  EXPECT_FALSE(Find("WinPanel")->GetComponent<WinPanel>()->IsAction());
  EXPECT_EQ(TextOf("WinPanel/Title"), "Boss defeated");
  EXPECT_EQ(panel->coins(), 250);
  EXPECT_EQ(TextOf(std::string(PANEL) + "/Reward/Value"), "250");
  ClaimAt(3);
  Tick();
  EXPECT_EQ(TextOf(std::string(PANEL) + "/ButtonBlock/RewardButtonBoss/Label"), "GET +750");
  Seconds(0.2);
  // The placement carries the multiplier that was stopped on, so the name proves that the choice
  // reached the request.
  EXPECT_EQ(Requests("boss_get_3_coins"), 1);
  EXPECT_EQ(Saves::SoftCurrency().Value(), 100) << "nothing before the video has paid";
  // Covers the video and the count: 250 x 3 = 750 on top of the 100 held.
  Seconds(3.5);
  EXPECT_EQ(Saves::SoftCurrency().Value(), 100 + 750);
  EXPECT_EQ(TextOf(std::string(PANEL) + "/Reward/Value"), "750") << "the shown reward counted up";
  EXPECT_EQ(nexts, 1);
  EXPECT_FALSE(Find(PANEL)->activeSelf());
}

TEST_F(WinBossPanelTest, DecliningPaysTheRewardOnceWithoutAVideo) {
  Win(5);
  EXPECT_EQ(panel->coins(), 200);
  EXPECT_FALSE(Pressable(std::string(PANEL) + "/SkipBossButton")) << "the decline fades in after 3 s";
  // Waits past the three seconds and the fade, since the button must be fully in before it takes a
  // press.
  Seconds(3.6);
  ASSERT_TRUE(Pressable(std::string(PANEL) + "/SkipBossButton"));
  Press(std::string(PANEL) + "/SkipBossButton");
  Seconds(3.5);
  EXPECT_EQ(Saves::SoftCurrency().Value(), 100 + 200);
  EXPECT_EQ(fakes().publisher->CountOf("ShowRewardedVideo"), 0);
  EXPECT_EQ(nexts, 1);
}

TEST_F(WinBossPanelTest, AVideoClosedWithoutRewardStartsTheOfferAgain) {
  // Level 15 is the third boss: 200 + 2 x 50 = 300. An unpaid video leaves the balance and the
  // level where they were.
  Win(15, RewardedOutcome::ClosedEarly);
  ClaimAt(2);
  Seconds(1.0);
  EXPECT_EQ(Requests("boss_get_2_coins"), 1);
  EXPECT_TRUE(Bar().IsSweeping()) << "the offer runs again";
  EXPECT_TRUE(panel->isAction());
  EXPECT_EQ(Saves::SoftCurrency().Value(), 100);
  EXPECT_EQ(nexts, 0);
  // The second time the player declines and is paid once.
  Seconds(3.6);
  // The decline fades in anew with the restarted offer, hence the second wait. The balance of 400
  // shows that the failed video added nothing.
  Press(std::string(PANEL) + "/SkipBossButton");
  Seconds(3.5);
  EXPECT_EQ(Saves::SoftCurrency().Value(), 100 + 300);
  EXPECT_EQ(nexts, 1);
}

}  // namespace
