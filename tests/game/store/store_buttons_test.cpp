// The buttons around the store: the affordable badge, coins for a video, the video weapons'
// counters, and the small generic buttons.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/ads/AdvertisingAdapter.h"
#include "game/core/IStoreOpener.h"
#include "game/prefabs/FieldWiring.h"
#include "game/store/CloseStoreButton.h"
#include "game/store/OpenPanelById.h"
#include "game/store/VideoAdsComponentButton.h"
#include "game/store/WatchVideoForStarsButton.h"
#include "game/ui/CurrencyFlight.h"
#include "tests/game/store/StoreFixture.h"
#include "tests/support/AdvertisingFixture.h"

using namespace game;
using testing_support::RewardedOutcome;

namespace {

class StoreButtonsTest : public store_test::StoreTest {
 protected:
  // A badge that is not found counts as not shown, so it is the EXPECT_TRUE checks that prove the
  // object exists at this path.
  bool BadgeShown() const {
    engine::GameObject* badge = Find("StartPanel/StoreButton/Badge");
    return badge && badge->activeSelf();
  }
  // Counts the show calls the fake publisher recorded for one placement; each comparison adds 0 or
  // 1, so other calls and other placements leave the sum alone.
  int RewardedRequests(const std::string& placement) const {
    int n = 0;
    for (const auto& call : _fakes->publisher->calls) n += call.name == "ShowRewardedVideo" && call.placement == placement;
    return n;
  }
  // Call this before the store opens: it adds the adapter, scripts how the rewarded shows end, and
  // ticks once so that both are in place when the buttons wake.
  void StartAds(RewardedOutcome outcome) {
    testing_support::AddAdvertisingAdapter();
    testing_support::ScriptRewardedShows(fakes(), outcome);
    Tick();
  }
};

// There is no tick between a change of the balance and the check after it, so the badge has to
// react to the change itself.
TEST_F(StoreButtonsTest, TheBadgeShowsExactlyWhileTheNextWeaponIsAffordable) {
  BuildScreensOnce();
  Open(PanelId::StartPanel);
  EXPECT_FALSE(BadgeShown());
  // One coin short, then exactly the price, then one short again: a balance equal to the price
  // must count as enough.
  Saves::SoftCurrency().SetValue(PriceAt(0) - 1);
  EXPECT_FALSE(BadgeShown());
  Saves::SoftCurrency().Add(1);  // a win's pay-out reaches the price
  EXPECT_TRUE(BadgeShown());
  Saves::SoftCurrency().Add(-1);
  EXPECT_FALSE(BadgeShown());
  // After a purchase the next, higher price counts.
  Saves::StoreIndex().SetValue(1);
  // With the index at 1, the balance that lit the badge a moment ago falls short; only PriceAt(1)
  // brings it back.
  Saves::SoftCurrency().SetValue(PriceAt(0));
  EXPECT_FALSE(BadgeShown());
  Saves::SoftCurrency().SetValue(PriceAt(1));
  EXPECT_TRUE(BadgeShown());
  // Nothing left for coins: no badge, whatever the balance.
  for (const auto* item : pages->AllItems())
    if (item->CanBeSell()) Unlock(item->Id());
  // The balance was already enough and only grows here, so the badge can go out only because no
  // item is left to sell.
  Saves::SoftCurrency().Add(1);
  EXPECT_FALSE(BadgeShown());
}

TEST_F(StoreButtonsTest, CoinsForAVideoArePaidAtOnceWithTheDebugSwitch) {
  StartAds(RewardedOutcome::Watched);
  // The scripted video would pay out too, so the coins alone prove nothing about the switch; the
  // count of zero requests below does.
  Saves::ForceRewardedAds().SetValue(1);
  OpenStore();
  EXPECT_EQ(TextOf("StorePanel/GetCoinsButton/Label"), "+" + std::to_string(economy->CoinsForAdsInStore()));
  Press("StorePanel/GetCoinsButton");
  // Checked without a tick after the press: the coins are in the balance while their flight is
  // still under way, so the payment must not wait for the animation.
  EXPECT_EQ(Saves::SoftCurrency().Value(), economy->CoinsForAdsInStore());
  EXPECT_EQ(RewardedRequests("shop_get_coins"), 0);
  auto* flight = Find("StorePanel/CoinsFlight");
  ASSERT_NE(flight, nullptr) << "the coins fly from beside the button, under its parent";
  EXPECT_GT(flight->GetComponent<CurrencyFlight>()->InFlight(), 0);
}

// Presses the same button twice with different endings. The first press asks for a show and adds
// nothing; the second adds one reward, so the final balance also shows that the first was not paid
// late.
TEST_F(StoreButtonsTest, CoinsForAVideoComeOnlyWhenTheVideoPaysOut) {
  StartAds(RewardedOutcome::ClosedEarly);
  OpenStore();
  Press("StorePanel/GetCoinsButton");
  Tick(10);
  EXPECT_EQ(RewardedRequests("shop_get_coins"), 1);
  EXPECT_EQ(Saves::SoftCurrency().Value(), 0);
  testing_support::ScriptRewardedShows(fakes(), RewardedOutcome::Watched);
  Press("StorePanel/GetCoinsButton");
  Tick(10);
  EXPECT_EQ(Saves::SoftCurrency().Value(), economy->CoinsForAdsInStore());
}

// Takes one cell through its three videos, with the counter going 0/3, 1/3, 2/3, and then checks
// that both the unlock and the count were saved.
TEST_F(StoreButtonsTest, AVideoWeaponUnlocksOnItsLastVideoNotBefore) {
  StartAds(RewardedOutcome::Watched);
  OpenStore();
  const IItemSettings* item = pages->FindItem("13");  // three videos
  ASSERT_EQ(item->VideoAdsCount(), 3);
  IStoreItem* cell = Cell("13");
  // The fixture returns the cell as IStoreItem; the cast to Component is what gives access to its
  // transform and child objects.
  auto* component = dynamic_cast<engine::Component*>(cell);
  engine::GameObject* lock = component->transform()->Find("LockedVideo")->gameObject();
  ASSERT_TRUE(lock->activeSelf());
  auto* button = lock->GetComponent<VideoAdsComponentButton>();
  ASSERT_NE(button, nullptr);
  // Looks the label up again on each call, so every comparison reads the current text.
  auto count = [&] { return lock->transform()->Find("Count/Value")->gameObject()->GetComponent<engine::ui::Text>()->text(); };
  EXPECT_EQ(count(), "0/3");
  for (int watched = 1; watched <= 3; ++watched) {
    EXPECT_TRUE(cell->IsLocked()) << "before video " << watched;
    lock->GetComponent<engine::ui::Button>()->Press();  // a tap on the locked cell
    Tick(10);
    // The third video hides the whole lock, counter included, so the text is compared only for 1/3
    // and 2/3.
    if (watched < 3) {
      EXPECT_EQ(count(), std::to_string(watched) + "/3");
    }
  }
  EXPECT_FALSE(cell->IsLocked());
  EXPECT_FALSE(lock->activeSelf());
  // Three presses gave three shows: no video was counted twice and none was skipped.
  EXPECT_EQ(RewardedRequests(VideoAdsComponentButton::PLACEMENT), 3);
  // Unlocked, the weapon can be chosen.
  cell->OnClickedInvoke();
  EXPECT_EQ(Saves::SelectedStoreItem().Value(), "13");
  Relaunch();
  EXPECT_FALSE(Saves::StoreItem(*pages->FindItem("13")).IsLocked());
  EXPECT_EQ(Saves::StoreItem(*pages->FindItem("13")).GetVideoCount(), 3);
}

// The save is read ten ticks after the press, so a count added when the show closes would be seen
// here.
TEST_F(StoreButtonsTest, AVideoClosedEarlyCountsNothing) {
  StartAds(RewardedOutcome::ClosedEarly);
  OpenStore();
  IStoreItem* cell = Cell("1");
  engine::GameObject* lock = dynamic_cast<engine::Component*>(cell)->transform()->Find("LockedVideo")->gameObject();
  lock->GetComponent<engine::ui::Button>()->Press();
  Tick(10);
  EXPECT_EQ(Saves::StoreItem(*pages->FindItem("1")).GetVideoCount(), 0);
  EXPECT_TRUE(cell->IsLocked());
}

// The game manager's debug "open store" reaches the store through the first store opener it
// finds, inactive ones included: the start screen's store button.
TEST_F(StoreButtonsTest, TheDebugToolsOpenTheRealStoreThroughTheStartScreensButton) {
  BuildScreensOnce();
  Open(PanelId::GamePanel);  // the start panel is inactive now
  auto* opener = engine::FindObjectOfType<IStoreOpener>(/*includeInactive=*/true);
  ASSERT_NE(opener, nullptr);
  EXPECT_EQ(dynamic_cast<engine::Component*>(opener)->gameObject(), Find("StartPanel/StoreButton"));
  opener->OpenStore();
  // Gives the panel switch time to finish before the current panel and the cells are read.
  Tick(30);
  EXPECT_EQ(UI::Instance()->CurrentPanelId(), static_cast<int>(PanelId::Store));
  EXPECT_EQ(store()->StoreItems().size(), 27u);
}

// Three separate buttons are built by hand under the canvas, each with only the fields it needs
// set.
TEST_F(StoreButtonsTest, GenericButtonsOpenAPanelHideTheStoreAndPayForAVideo) {
  BuildScreensOnce();
  Open(PanelId::StartPanel);
  auto* canvas = _canvas->transform();
  auto* go = engine::GameObject::Create("OpenStoreById", canvas);
  go->AddComponent<engine::ui::Button>();
  auto* byId = go->AddComponent<OpenPanelById>();
  // The panel is named by text, and the press must turn "Store" into the same panel as
  // PanelId::Store.
  SetFields(*byId, {{"_id", "Store"}});
  go->GetComponent<engine::ui::Button>()->Press();
  Tick(30);
  EXPECT_EQ(UI::Instance()->CurrentPanelId(), static_cast<int>(PanelId::Store));

  auto* close = engine::GameObject::Create("Close", canvas)->AddComponent<CloseStoreButton>();
  SetRef(*close, "_store", Find("StorePanel"));
  // Called directly because this object has no Button component. The check is on the wired
  // object's own active flag, not on the current panel.
  close->OnClick();
  EXPECT_FALSE(Find("StorePanel")->activeSelf());

  // StartAds is not called in this test, so no show can be behind the 150 coins.
  auto* stars = engine::GameObject::Create("Stars", canvas)->AddComponent<WatchVideoForStarsButton>();
  SetFields(*stars, {{"_softCurrencyAmount", 150}});
  stars->OnClicked();  // no advertising here: paid at once
  EXPECT_EQ(Saves::SoftCurrency().Value(), 150);
}

}  // namespace
