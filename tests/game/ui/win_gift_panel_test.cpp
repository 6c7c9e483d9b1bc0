// The gift panel's reward sequence on the game's real canvas (the start-up scene's choice set to
// the gift panel), over the real advertising adapter and the recording ad fakes.

#include <gtest/gtest.h>

#include "engine/data/PrefabLibrary.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ads/AdvertisingAdapter.h"
#include "game/core/Saves.h"
#include "game/store/StorePageSettings.h"
#include "game/ui/FinishBonusView.h"
#include "game/ui/WinGiftPanel.h"
#include "game/ui/WinPanel.h"
#include "game/ui/WinPanelChoice.h"
#include "tests/game/ui/ScreensFixture.h"
#include "tests/support/AdvertisingFixture.h"

using namespace game;
using testing_support::RewardedOutcome;

namespace {

// The canvas as the start-up scene makes it with the given choice of win panel.
void ChooseWinPanel(const char* kind) {
  // The choice is written into the prefab and not into a canvas already made, so this has to run
  // before BuildScreens.
  engine::GameObject* canvas = engine::PrefabLibrary::Get("UI/GameCanvas");
  ASSERT_NE(canvas, nullptr);
  ASSERT_TRUE(SetFields(*canvas->GetComponent<WinPanelChoice>(), {{"_winPanel", kind}}));
}

class WinGiftPanelTest : public testing_support::ScreensTest {
 protected:
  // The level L was just won with `gift` as the gift; the panel opens.
  void Win(int level, const std::string& gift, RewardedOutcome outcome = RewardedOutcome::Watched) {
    // The order matters: the saves and the choice of panel come before the canvas is built, the
    // adapter and the video outcome before the panel opens. Item "0" is selected at first so that
    // a test can tell whether the gift was selected in its place. No frame is ticked after Open,
    // so a test can still read the state the panel opens with.
    Saves::LevelComplete().SetValue(level);
    Saves::GiftIndex().SetValue(gift);
    Saves::SelectedStoreItem().SetValue("0");
    ChooseWinPanel("WinGiftPanel");
    BuildScreens();
    testing_support::AddAdvertisingAdapter();
    testing_support::ScriptRewardedShows(fakes(), outcome);
    Tick(3);
    events().OnNextLevel.Subscribe([this] { ++nexts; });
    UI::Instance()->Open(static_cast<int>(PanelId::WinPanel));
    panel = Find("WinPanel")->GetComponent<WinGiftPanel>();
    ASSERT_NE(panel, nullptr);
  }
  // The filled share of the gift picture, from 0 for empty to 1 for full.
  float Fill() const { return Find("WinPanel/Gift/GiftView/GiftFront")->GetComponent<engine::ui::Image>()->fillAmount(); }
  FinishBonusView& Bar() const { return *Find("WinPanel/FinishBonusView")->GetComponent<FinishBonusView>(); }
  const StorePageSettings& Store() const {
    // Loaded at the first call and kept for the rest of the run, so the returned reference stays
    // valid across tests.
    static auto pages = engine::AssetDatabase::Load<StorePageSettings>(StorePageSettings::ASSET_PATH);
    return *pages;
  }
  // Level 7 gives 50 + 42 = 92 and level 9 gives 50 + 54 = 104.
  int CoinsOf(int level) const { return 50 + level * 6; }  // the shipped economy settings

  WinGiftPanel* panel = nullptr;
  // Counts OnNextLevel, the sign that the panel has let the game go on. Win subscribes it before
  // the panel opens, so an early event would be counted too.
  int nexts = 0;
  static constexpr const char* REWARD = "WinPanel/RewardButtons/RewardButtonBonus";
  static constexpr const char* SKIP = "WinPanel/RewardButtons/SkipBonusButton";
  static constexpr const char* NEXT = "WinPanel/RewardButtons/NextLevelButton";
};

TEST_F(WinGiftPanelTest, TheSceneChoosesWhichWinPanelTheCanvasKeeps) {
  for (const char* kind : {"WinPanel", "WinGiftPanel"}) {
    ChooseWinPanel(kind);
    BuildScreens();
    Tick();
    int panels = 0;
    // A panel that was turned down may still be among the children until its requested destruction
    // is carried out, so those are left out of the count.
    for (engine::Transform* child : _canvas->transform()->children())
      panels += child->gameObject()->name() == "WinPanel" && !child->gameObject()->isDestroyRequested();
    EXPECT_EQ(panels, 1) << kind;
    engine::GameObject* win = Find("WinPanel");
    EXPECT_EQ(win->GetComponent<WinPanel>() != nullptr, std::string(kind) == "WinPanel") << kind;
    EXPECT_EQ(win->GetComponent<WinGiftPanel>() != nullptr, std::string(kind) == "WinGiftPanel") << kind;
    UI::Instance()->Open(static_cast<int>(PanelId::WinPanel));
    Tick();
    EXPECT_TRUE(win->activeSelf()) << "the panel manager opens the kept one";
    // The old canvas gets a frame to go away before the next kind is built, or Find could meet
    // panels of both.
    engine::Destroy(_canvas);
    Tick();
  }
}

// L = 7, G = 5: from 25 % to 50 % after half a second, then the multiplier; its skip button
// fades in three seconds after.
TEST_F(WinGiftPanelTest, ALevelOfTheRoundMovesTheBarAQuarterThenOffersTheMultiplier) {
  // The place in the round is 7 % 5 = 2, and each of the first four levels is worth a quarter, so
  // the bar goes from 1/4 to 2/4.
  Win(7, "9");
  EXPECT_EQ(panel->Coins(), CoinsOf(7));
  EXPECT_EQ(TextOf("WinPanel/CoinsView/Value"), "+" + std::to_string(CoinsOf(7)));
  EXPECT_TRUE(Shown("WinPanel/CompletedTitle"));
  EXPECT_FALSE(Shown("WinPanel/GiftTitle"));
  EXPECT_EQ(TextOf("WinPanel/Gift/Progress"), "25%");
  // Just short of the half second, so the bar must not have moved yet.
  Seconds(0.45);
  EXPECT_FLOAT_EQ(Fill(), 0.25f);
  Seconds(0.85);  // the 0.75 s fill is over
  EXPECT_FLOAT_EQ(Fill(), 0.5f);
  EXPECT_EQ(TextOf("WinPanel/Gift/Progress"), "50%");
  EXPECT_TRUE(Bar().IsSweeping());
  EXPECT_TRUE(Pressable(REWARD));
  // The multiplier starts about 1.25 s after opening, half a second and then the fill, so its skip
  // button is due near 4.25 s. The checks stand on either side, at 3.8 s and 4.7 s.
  Seconds(2.5);
  EXPECT_FALSE(Pressable(SKIP)) << "the skip button waits three seconds";
  Seconds(0.9);
  EXPECT_TRUE(Pressable(SKIP));
  EXPECT_EQ(Saves::NextGiftLevel().Value(), 4) << "this panel leaves the win panel's gift level alone";
}

TEST_F(WinGiftPanelTest, SkippingTheMultiplierPaysTheCoinsWithoutAVideoAndGoesOn) {
  Win(7, "9");
  PressWhenReady(SKIP);
  EXPECT_FALSE(Bar().IsSweeping());
  EXPECT_FALSE(Shown("WinPanel/FinishBonusView"));
  // The wait takes in the whole count, so all 92 coins are there while the level has not yet gone
  // on. The next check shows that the event comes only after a further pause.
  Seconds(1.0 + WinGiftPanel::COUNT_SECONDS + 0.05);
  EXPECT_EQ(Saves::SoftCurrency().Value(), CoinsOf(7));
  EXPECT_EQ(Rewarded("gift_get"), 0);
  EXPECT_EQ(nexts, 0);
  Seconds(0.3);  // showButtonTime after the count
  EXPECT_EQ(nexts, 1);
  EXPECT_FALSE(Find("WinPanel")->activeSelf());
}

TEST_F(WinGiftPanelTest, APaidMultiplierVideoMultipliesTheCoinsAndGoesOnByItself) {
  Win(7, "9");
  PressWhenReady(REWARD);
  // Where the arrow stops depends on when the button became ready, so the test reads the chosen
  // value and works out the payment from it: 92 x 3 = 276 for a 3.
  const int chosen = Bar().Bonus;
  ASSERT_TRUE(chosen == 2 || chosen == 3 || chosen == 5) << chosen;
  Seconds(3.0);
  EXPECT_EQ(Rewarded("gift_get"), 1);
  EXPECT_EQ(panel->BonusMultiplier(), chosen);
  EXPECT_EQ(Saves::SoftCurrency().Value(), CoinsOf(7) * chosen);
  EXPECT_EQ(nexts, 1);
}

TEST_F(WinGiftPanelTest, AMultiplierVideoClosedWithoutRewardStartsTheMultiplierAgain) {
  Win(7, "9", RewardedOutcome::ClosedEarly);
  PressWhenReady(REWARD);
  Seconds(0.5);
  EXPECT_EQ(Rewarded("gift_get"), 1);
  Seconds(0.5);
  EXPECT_TRUE(Bar().IsSweeping()) << "the arrow moves again";
  EXPECT_TRUE(Pressable(REWARD));
  EXPECT_EQ(Saves::SoftCurrency().Value(), 0);
  // After the failed video the skip must still work, and it pays the plain 92 coins once with no
  // trace of the first choice.
  PressWhenReady(SKIP);
  Seconds(2.0);
  EXPECT_EQ(Saves::SoftCurrency().Value(), CoinsOf(7));
  EXPECT_EQ(nexts, 1);
}

// L = 9, G = 5: the gift itself, 75 % to 100 %.
TEST_F(WinGiftPanelTest, TheFourthLevelOffersTheGiftAndItsVideoUnlocksAndSelectsIt) {
  Win(9, "9");
  EXPECT_EQ(TextOf("WinPanel/Gift/Progress"), "75%");
  EXPECT_FLOAT_EQ(Fill(), 0.75f);
  // Read before any frame is ticked: the saved gift has already moved on, while the panel still
  // offers "9". The later checks on "9" therefore concern the offered item and not the saved one.
  const std::string drawn = Saves::GiftIndex().Value();
  EXPECT_NE(drawn, "9") << "the next gift is drawn as the gift is offered";
  ASSERT_NE(Store().FindItem(drawn), nullptr);
  // Past the opening half second, when the title changes over to the gift.
  Seconds(0.6);
  EXPECT_TRUE(Shown("WinPanel/GiftTitle"));
  EXPECT_FALSE(Shown("WinPanel/CompletedTitle"));
  EXPECT_FALSE(Bar().IsSweeping()) << "no multiplier while the gift is offered";
  Seconds(0.8);
  EXPECT_FLOAT_EQ(Fill(), 1.0f);
  PressWhenReady(REWARD);
  Seconds(0.5);
  EXPECT_EQ(Rewarded("gift_get"), 1);
  // A watched video must do three things: show the extra picture, select the item and unlock it.
  EXPECT_TRUE(Shown("WinPanel/Gift/GiftView/GiftExtra"));
  EXPECT_EQ(Saves::SelectedStoreItem().Value(), "9");
  EXPECT_FALSE(Saves::StoreItem(*Store().FindItem("9")).IsLocked());
  EXPECT_NE(Saves::GiftIndex().Value(), "9");
  Seconds(2.0);
  EXPECT_EQ(Saves::SoftCurrency().Value(), CoinsOf(9)) << "the gift pays the coins once";
  EXPECT_EQ(nexts, 0) << "after the gift the player goes on";
  // A won gift holds the panel open, so the event must come from this button and not from the end
  // of the count.
  PressWhenReady(NEXT);
  EXPECT_EQ(nexts, 1);
}

TEST_F(WinGiftPanelTest, DecliningTheGiftLeadsToTheMultiplier) {
  Win(9, "9");
  PressWhenReady(SKIP);
  EXPECT_FALSE(Shown("WinPanel/Gift"));
  Seconds(0.5);
  // Declining gives up the gift only. The item stays locked and "0" stays selected, but the 104
  // coins can still be multiplied.
  EXPECT_TRUE(Bar().IsSweeping());
  EXPECT_TRUE(Saves::StoreItem(*Store().FindItem("9")).IsLocked());
  EXPECT_EQ(Saves::SelectedStoreItem().Value(), "0");
  PressWhenReady(REWARD);
  const int chosen = Bar().Bonus;
  Seconds(3.0);
  EXPECT_EQ(Saves::SoftCurrency().Value(), CoinsOf(9) * chosen);
  EXPECT_EQ(nexts, 1);
}

TEST_F(WinGiftPanelTest, AGiftVideoClosedEarlyLeadsToTheMultiplier) {
  Win(9, "9", RewardedOutcome::ClosedEarly);
  PressWhenReady(REWARD);
  // An unpaid gift video ends like a decline: no item, the gift hidden and the multiplier running.
  Seconds(1.0);
  EXPECT_TRUE(Bar().IsSweeping());
  EXPECT_TRUE(Saves::StoreItem(*Store().FindItem("9")).IsLocked());
  EXPECT_FALSE(Shown("WinPanel/Gift"));
}

TEST_F(WinGiftPanelTest, TheFifthLevelOfARoundLeavesTheBarEmptyAndWithoutAGiftThereIsNoBar) {
  // 10 % 5 = 0, so this level adds nothing to the bar, and the panel still goes on to the
  // multiplier.
  Win(10, "9");
  Seconds(1.4);
  EXPECT_FLOAT_EQ(Fill(), 0.0f);
  EXPECT_EQ(TextOf("WinPanel/Gift/Progress"), "0%");
  EXPECT_TRUE(Bar().IsSweeping());
  engine::Destroy(_canvas);
  Tick();
  // The fixture is taken down and set up by hand, so the second half of the test starts from a new
  // state before Win builds another canvas.
  TearDown();
  SetUp();
  Win(3, "");
  EXPECT_FALSE(Shown("WinPanel/Gift"));
  Seconds(0.6);
  EXPECT_TRUE(Bar().IsSweeping()) << "straight to the multiplier after half a second";
}

}  // namespace
