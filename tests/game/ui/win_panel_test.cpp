// The win panel's reward sequence on the game's real canvas, over the real advertising adapter
// and the recording ad fakes.

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ads/AdvertisingAdapter.h"
#include "game/core/Saves.h"
#include "game/store/StorePageSettings.h"
#include "game/ui/FinishBonusView.h"
#include "game/ui/RewardPanelPieces.h"
#include "game/ui/WinPanel.h"
#include "tests/game/ui/ScreensFixture.h"
#include "tests/support/AdvertisingFixture.h"

using namespace game;
using testing_support::RewardedOutcome;

namespace {

class WinPanelTest : public testing_support::ScreensTest {
 protected:
  // The level L was just won, with these gift values saved; the panel opens.
  void Win(int level, int nextGift, const std::string& gift, RewardedOutcome outcome = RewardedOutcome::Watched) {
    // Writes the saves before the canvas is built, then puts the adapter and the scripted video
    // outcome in place before the panel opens. The counter is subscribed ahead of Open so that no
    // OnNextLevel is missed. No frame is ticked afterwards, so the times in the tests count from
    // the opening.
    Saves::LevelComplete().SetValue(level);
    Saves::NextGiftLevel().SetValue(nextGift);
    Saves::GiftIndex().SetValue(gift);
    BuildScreens();
    testing_support::AddAdvertisingAdapter();
    testing_support::ScriptRewardedShows(fakes(), outcome);
    Tick(3);
    events().OnNextLevel.Subscribe([this] { ++nexts; });
    UI::Instance()->Open(static_cast<int>(PanelId::WinPanel));
    panel = Find("WinPanel")->GetComponent<WinPanel>();
    ASSERT_NE(panel, nullptr);
  }
  // Counts the video requests of all placements, so 0 means that no video was asked for at all.
  int RewardedRequests() { return fakes().publisher->CountOf("ShowRewardedVideo"); }
  FinishBonusView& Bar() const { return *Find("WinPanel/FinishBonusView")->GetComponent<FinishBonusView>(); }
  const StorePageSettings& Store() const {
    // Loaded once and kept for the rest of the run, so the returned reference stays valid across
    // tests.
    static auto pages = engine::AssetDatabase::Load<StorePageSettings>(StorePageSettings::ASSET_PATH);
    return *pages;
  }

  // Null until Win has found it, so a test calls Win before it asks the panel for anything.
  WinPanel* panel = nullptr;
  int nexts = 0;
};

// One level of the four before the gift fills 1/4 of the bar. As no gift is complete there is
// nothing to choose, and the panel runs to its end without a press. The checks fall at 1.2 s with
// the bar filled, 2.3 s in the middle of the count, 2.9 s with all 56 coins paid and 3.4 s with
// the next level begun.
TEST_F(WinPanelTest, FirstLevelFillsAQuarterOfTheGiftPaysItsCoinsAndGoesOn) {
  Win(1, 4, "2");
  EXPECT_EQ(TextOf("WinPanel/Title"), "Level completed");
  EXPECT_EQ(panel->Coins(), 56) << "50 + 1 x 6";
  EXPECT_EQ(TextOf("WinPanel/WeaponCoins/Value"), "+56");
  Seconds(1.2);
  EXPECT_EQ(TextOf("WinPanel/Gift/Progress"), "25%");
  for (const char* button : {"RewardButtonGift", "SkipGiftButton", "NextLevelButton", "FreeBossButton"})
    EXPECT_FALSE(Shown(std::string("WinPanel/RewardButtons/") + button)) << button;
  EXPECT_EQ(Saves::NextGiftLevel().Value(), 4);
  Seconds(1.1);
  const int midCount = Saves::SoftCurrency().Value();
  EXPECT_GT(midCount, 0);
  EXPECT_LT(midCount, 56) << "counted up, not paid at once";
  Seconds(0.6);
  EXPECT_EQ(Saves::SoftCurrency().Value(), 56);
  EXPECT_EQ(nexts, 0);
  Seconds(0.5);
  EXPECT_EQ(nexts, 1) << "the next level starts half a second after the count";
  EXPECT_EQ(RewardedRequests(), 0);
}

TEST_F(WinPanelTest, TheCountReachesTheDiskAFewTimesASecondAndWhollyAtItsEnd) {
  Win(1, 4, "2");
  const std::string key = Saves::SoftCurrency().Key();
  // Loads the file into a second store, so the value comes from what was written and not from the
  // live store's memory.
  auto onDisk = [&] {
    engine::PreferenceStore copy(engine::PreferenceStore::Get().filePath());
    copy.Load();
    return copy.GetInt(key);
  };
  std::vector<int> diskValues;
  for (int frame = 0; frame < 60 * 4; ++frame) {
    Tick();
    const int stored = onDisk();
    // The disk may lag behind the balance but must never be ahead of it, or a restart would give
    // coins that were not yet paid.
    EXPECT_LE(stored, Saves::SoftCurrency().Value()) << "frame " << frame;
    // Keeps a value only when it differs from the last one, so the list grows by one for each
    // write that changed the coins.
    if (diskValues.empty() || diskValues.back() != stored) diskValues.push_back(stored);
  }
  EXPECT_EQ(Saves::SoftCurrency().Value(), 56);
  EXPECT_EQ(onDisk(), 56) << "the whole pay-out is on disk once the count ends";
  EXPECT_FALSE(engine::PreferenceStore::Get().hasUnsavedChanges());
  // Counted over half a second: flushed every quarter second and at the end, not per frame.
  EXPECT_GE(diskValues.size(), 3u);
  // The value before the count, one part way and the last make at least three. A write on each
  // frame would give up to about thirty over half a second, which the upper limit rules out.
  EXPECT_LE(diskValues.size(), 5u);
}

TEST_F(WinPanelTest, TheLargestLevelPaysTheMostCoinsAndTheBalanceStopsAtItsLargest) {
  // A save may hold any level: 50 + level x 6 and 5 + the coins once overflowed, and the
  // count up to them asked for two billion steps.
  Saves::SoftCurrency().SetValue(5);
  // 50 + 2147483647 x 6 is about 12.9 billion, so the coins stop at INT_MAX. Added to the 5
  // already held they would pass it again, and the balance stops there as well.
  Win(INT_MAX, 4, "2");
  EXPECT_EQ(panel->Coins(), INT_MAX);
  EXPECT_EQ(TextOf("WinPanel/WeaponCoins/Value"), "+2147483647");
  Seconds(3.0);
  EXPECT_EQ(Saves::SoftCurrency().Value(), INT_MAX);
  EXPECT_EQ(Saves::NextGiftLevel().Value(), 4) << "an older save's gift level is kept";
}

TEST_F(WinPanelTest, FourthLevelFillsTheGiftAndSkippingShowsTheNextGiftAtZero) {
  // The level equals the saved gift level, which makes this the level that completes the gift.
  Win(4, 4, "2");
  Seconds(1.2);
  EXPECT_EQ(TextOf("WinPanel/Gift/Progress"), "100%");
  EXPECT_EQ(Saves::NextGiftLevel().Value(), 9) << "4 + the gift interval of 5";
  Seconds(0.5);  // the filled gift drops into place; then the next gift is drawn
  const std::string next = Saves::GiftIndex().Value();
  EXPECT_NE(next, "2") << "a new gift is drawn";
  // The drawn id must name an item of the store, and one that may be given out, or the next round
  // would have no gift to show.
  ASSERT_NE(Store().FindItem(next), nullptr);
  EXPECT_TRUE(Store().FindItem(next)->CanBeSell());
  Seconds(0.1);
  EXPECT_TRUE(Pressable("WinPanel/RewardButtons/RewardButtonGift"));
  EXPECT_FALSE(Pressable("WinPanel/RewardButtons/SkipGiftButton")) << "the skip fades in later";
  EXPECT_FALSE(Shown("WinPanel/WeaponCoins"));
  PressWhenReady("WinPanel/RewardButtons/SkipGiftButton");
  Tick();
  // The text still reads 100% because the label is hidden and not rewritten, so its visibility is
  // what counts here. The picture has already changed to the new gift and is empty again.
  EXPECT_EQ(TextOf("WinPanel/Gift/Progress"), "100%");
  EXPECT_FALSE(Shown("WinPanel/Gift/Progress"));
  EXPECT_EQ(Find("WinPanel/Gift/GiftView/GiftFront")->GetComponent<engine::ui::Image>()->fillAmount(), 0.0f);
  EXPECT_EQ(SpriteOf("WinPanel/Gift/GiftView/GiftFront"),
            engine::AssetDatabase::Load<engine::ui::Sprite>("sprite:weapons/weapon_" + next).get())
      << "the new gift's picture";
  EXPECT_TRUE(Shown("WinPanel/WeaponCoins"));
  Seconds(2.2);
  // Skipping costs only the weapon: the 74 coins are paid and the next level starts without
  // another press.
  EXPECT_EQ(Saves::SoftCurrency().Value(), 50 + 4 * 6);
  EXPECT_EQ(nexts, 1);
  EXPECT_NE(Saves::SelectedStoreItem().Value(), "2") << "no weapon without the video";
  EXPECT_TRUE(Saves::StoreItem(*Store().FindItem("2")).IsLocked());
}

TEST_F(WinPanelTest, AWatchedGiftVideoUnlocksTheWeaponAndWaitsForTheNextLevelButton) {
  Win(4, 4, "9");
  PressWhenReady("WinPanel/RewardButtons/RewardButtonGift");
  // Checked with no wait after the press: a gift video is asked for at once, unlike a boss video,
  // whose label blinks first.
  EXPECT_EQ(Rewarded("gift_get"), 1);
  Seconds(0.3);
  EXPECT_EQ(TextOf("WinPanel/Title"), "New weapon!");
  EXPECT_TRUE(Shown("WinPanel/Gift/GiftView/GiftExtra"));
  EXPECT_EQ(Saves::SelectedStoreItem().Value(), "9");
  EXPECT_FALSE(Saves::StoreItem(*Store().FindItem("9")).IsLocked());
  // The coins are counted to 74 in this time and the panel still waits, as the shown button is now
  // the only way on.
  Seconds(3.0);
  EXPECT_EQ(Saves::SoftCurrency().Value(), 74);
  EXPECT_EQ(nexts, 0) << "after a won gift the player goes on";
  PressWhenReady("WinPanel/RewardButtons/NextLevelButton");
  // A second press straight after the first must not raise the event again.
  Press("WinPanel/RewardButtons/NextLevelButton");
  EXPECT_EQ(nexts, 1);
}

TEST_F(WinPanelTest, AGiftVideoClosedEarlyPaysNoWeaponAndTheSequenceGoesOn) {
  Win(4, 4, "9", RewardedOutcome::ClosedEarly);
  PressWhenReady("WinPanel/RewardButtons/RewardButtonGift");
  // With no weapon won there is nothing to wait for, so the panel keeps its first title, pays the
  // coins and goes on by itself.
  Seconds(3.5);
  EXPECT_EQ(TextOf("WinPanel/Title"), "Level completed");
  EXPECT_TRUE(Saves::StoreItem(*Store().FindItem("9")).IsLocked());
  EXPECT_EQ(Saves::SoftCurrency().Value(), 74);
  EXPECT_EQ(nexts, 1);
}

TEST_F(WinPanelTest, TheFirstBossOffersOnlyAFreeClaimAndPaysBucksTimesTheMultiplier) {
  // Level 5 is the first boss, worth 200. The gift level of 9 is not reached, so no gift comes
  // between the title and the claim.
  Win(5, 9, "2");
  EXPECT_EQ(TextOf("WinPanel/Title"), "Boss defeated");
  EXPECT_EQ(panel->Coins(), 200);
  PressWhenReady("WinPanel/RewardButtons/FreeBossButton");
  EXPECT_FALSE(Shown("WinPanel/RewardButtons/SkipBossButton")) << "a free claim has no skip";
  EXPECT_FALSE(Shown("WinPanel/RewardButtons/RewardButtonBoss"));
  Seconds(3.0);
  // The arrow's stopping place is not fixed by the test, so the payment is checked against the
  // bonus the panel kept: 200 x 3 = 600 for a 3. The claim is free, so the bonus must apply with
  // no video request.
  const int bonus = panel->BonusMultiplier();
  EXPECT_TRUE(bonus == 2 || bonus == 3 || bonus == 5) << bonus;
  EXPECT_EQ(Saves::HardCurrency().Value(), 200 * bonus);
  EXPECT_EQ(Saves::SoftCurrency().Value(), 0) << "boss levels pay bucks";
  EXPECT_EQ(RewardedRequests(), 0);
  EXPECT_EQ(nexts, 1);
}

TEST_F(WinPanelTest, AnUnpaidMultiplierVideoRestartsTheArrowAndSkippingPaysExactlyTheCoins) {
  Win(10, 14, "2", RewardedOutcome::ClosedEarly);
  EXPECT_EQ(panel->Coins(), 250) << "200 + (10 / 5 - 1) x 50";
  EXPECT_EQ(TextOf("WinPanel/RewardButtons/SkipBossButton/Label"), "GET +250");
  Seconds(2.0);
  // The caption is compared with the arrow's value in the same frame, because it changes as the
  // arrow moves on.
  EXPECT_EQ(TextOf("WinPanel/RewardButtons/RewardButtonBoss/Label"), "CLAIM +" + std::to_string(250 * Bar().Bonus))
      << "the caption follows the arrow";
  PressWhenReady("WinPanel/RewardButtons/RewardButtonBoss");
  // Read before the arrow restarts, since the placement name is built from this value.
  const int chosen = Bar().Bonus;
  Seconds(0.2);  // the chosen label blinks, then the video is asked for
  EXPECT_EQ(Rewarded("boss_get_" + std::to_string(chosen) + "_coins"), 1);
  Seconds(0.5);
  EXPECT_TRUE(Bar().IsSweeping()) << "the multiplier runs again";
  EXPECT_EQ(Saves::HardCurrency().Value(), 0);
  // The arrow's earlier choice must not linger: skipping pays 250 and not a multiple of it.
  PressWhenReady("WinPanel/RewardButtons/SkipBossButton");
  Seconds(3.0);
  EXPECT_EQ(Saves::HardCurrency().Value(), 250);
  EXPECT_EQ(nexts, 1);
}

TEST_F(WinPanelTest, APaidMultiplierVideoMultipliesTheBucks) {
  Win(10, 14, "2");
  PressWhenReady("WinPanel/RewardButtons/RewardButtonBoss");
  const int chosen = Bar().Bonus;
  Seconds(3.5);
  EXPECT_EQ(Rewarded("boss_get_" + std::to_string(chosen) + "_coins"), 1);
  EXPECT_EQ(panel->BonusMultiplier(), chosen);
  // For a 5 this is 250 x 5 = 1250 bucks, paid once the video has been watched.
  EXPECT_EQ(Saves::HardCurrency().Value(), 250 * chosen);
  EXPECT_EQ(nexts, 1);
}

TEST_F(WinPanelTest, WithoutAVideoTheRewardButtonsCannotBePressed) {
  Win(10, 14, "2");
  // Turned off after the panel has opened, so the buttons must follow the change and not only
  // their first state.
  fakes().ads->SetRewardedAvailable(false);
  Seconds(2.5);
  EXPECT_TRUE(Shown("WinPanel/RewardButtons/RewardButtonBoss"));
  EXPECT_FALSE(Pressable("WinPanel/RewardButtons/RewardButtonBoss"));
  EXPECT_TRUE(Shown("WinPanel/RewardButtons/RewardButtonBoss/Badge/Spinner"));
  // The button stays visible with its spinner, so a player can still try it; the press must not
  // lead to a request.
  Press("WinPanel/RewardButtons/RewardButtonBoss");
  EXPECT_EQ(RewardedRequests(), 0);
}

TEST_F(WinPanelTest, TheLastLockedItemIsDrawnAgain) {
  // Unlocks every item but "9", which leaves the draw a single locked one. As that is also the
  // gift now on offer, the draw must be ready to give the same item twice.
  for (const IItemSettings* item : Store().AllItems())
    if (item->Id() != "9") Saves::StoreItem(*item).SetIsLocked(false);
  Win(4, 4, "9");
  // By this time the gift has filled and dropped into place, which is when the next one is drawn.
  Seconds(1.7);
  EXPECT_EQ(Saves::GiftIndex().Value(), "9");
}

TEST_F(WinPanelTest, AGiftThatNamesNoItemShowsNoGiftAndStillPays) {
  // An unknown id gives no item and shows the like picture in place of the gift. The sequence goes
  // on as usual and pays 50 + 2 x 6 = 62.
  Win(2, 4, "99");
  EXPECT_EQ(panel->CurrentItem(), nullptr);
  Seconds(0.2);
  EXPECT_TRUE(Shown("WinPanel/Like"));
  EXPECT_FALSE(Shown("WinPanel/Gift"));
  Seconds(2.5);
  EXPECT_EQ(Saves::SoftCurrency().Value(), 62);
  EXPECT_EQ(nexts, 1);
}

// The gift bar moves in steps of 1/G of a round; each step must read its whole percent even
// when float arithmetic lands a hair below it, while a bar short of a percent never reads it.
TEST(GiftPercentTest, EachStepOfARoundReadsItsWholePercent) {
  // Each of these counts divides 100, so every step has a whole percent: with 25 levels the third
  // step is 12%.
  for (int levels : {4, 5, 25, 50}) {
    const float step = 1.0f / static_cast<float>(levels);
    for (int k = 1; k <= levels; ++k) {
      const std::string want = std::to_string(100 * k / levels) + "%";
      EXPECT_EQ(reward_panel::Percent(step * static_cast<float>(k)), want) << k << " of " << levels;
      // Reaches the same step by adding to the one before, which can round differently from the
      // single product above.
      EXPECT_EQ(reward_panel::Percent(step * static_cast<float>(k - 1) + step), want) << k << " of " << levels << ", a step on";
    }
  }
  const std::pair<float, const char*> shortOf[] = {{0.0f, "0%"}, {0.499f, "49%"}, {0.999f, "99%"}};
  // The other side of the rule: 0.499 must read 49% and not be rounded up to 50%, so the allowance
  // for float error has to stay far below a tenth of a percent.
  for (const auto& [fill, text] : shortOf) EXPECT_EQ(reward_panel::Percent(fill), text) << fill;
}

}  // namespace
