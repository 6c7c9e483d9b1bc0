// The store panel from the real layout over the shipped pages: the strip is built on show and
// torn down on hide, taps select unlocked weapons, and the random unlock sells exactly what it
// may for exactly the price the list says.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/Random.h"
#include "engine/ui/RectTransform.h"
#include "game/prefabs/FieldWiring.h"
#include "game/store/OpenStoreItemButton.h"
#include "game/store/DynamicPagesCounter.h"
#include "game/store/PagePointer.h"
#include "game/store/StoreScrollSnap.h"
#include "tests/game/store/StoreFixture.h"

using namespace game;

namespace {

using store_test::StoreTest;

// Counts the cells in the object tree itself, apart from the controller's own list. Pages already
// marked for destruction are skipped, since they can still be children of the strip.
int CellsUnder(engine::GameObject* pages) {
  int cells = 0;
  for (engine::Transform* page : pages->transform()->children())
    if (!page->gameObject()->isDestroyRequested()) cells += static_cast<int>(page->children().size());
  return cells;
}

// The controller's list and the object tree are checked separately, both on show and on hide: 3
// pages of 9 make 27, and then both must be empty.
TEST_F(StoreTest, ShowingBuildsEveryPageAndHidingTearsItDown) {
  OpenStore();
  EXPECT_EQ(UI::Instance()->CurrentPanelId(), static_cast<int>(PanelId::Store));
  ASSERT_NE(store(), nullptr);
  EXPECT_EQ(store()->PageCount(), 3);
  EXPECT_EQ(store()->StoreItems().size(), 27u);
  EXPECT_EQ(CellsUnder(Find("StorePanel/StoreView/Pages")), 27);
  EXPECT_EQ(store()->GetCurrentPageItems().size(), 9u);
  // The selection frame sits on the weapon in the hand.
  EXPECT_TRUE(Cell("0")->IsSelected());
  Press("StorePanel/CloseStoreButton");
  // The strip is examined only after the panel switch has had half a second to finish.
  Tick(30);
  EXPECT_EQ(UI::Instance()->CurrentPanelId(), static_cast<int>(PanelId::StartPanel));
  EXPECT_TRUE(store()->StoreItems().empty());
  EXPECT_EQ(CellsUnder(Find("StorePanel/StoreView/Pages")), 0);
}

TEST_F(StoreTest, TheStartScreensButtonOpensTheStore) {
  BuildScreensOnce();
  Open(PanelId::StartPanel);
  Press("StartPanel/StoreButton");
  Tick(30);
  EXPECT_EQ(UI::Instance()->CurrentPanelId(), static_cast<int>(PanelId::Store));
}

TEST_F(StoreTest, TappingAnUnlockedCellSelectsItALockedOneNothing) {
  Unlock("5");
  OpenStore();
  // The fixture's new game has weapon 0 in the hand, and a tap on a locked cell must leave it
  // there.
  Cell("2")->OnClickedInvoke();  // locked
  EXPECT_EQ(Saves::SelectedStoreItem().Value(), "0");
  Cell("5")->OnClickedInvoke();
  EXPECT_EQ(Saves::SelectedStoreItem().Value(), "5");
  EXPECT_TRUE(Cell("5")->IsSelected());
  EXPECT_FALSE(Cell("0")->IsSelected());
  // The capture has to exist before the call whose message it is to catch.
  testing_support::LogCapture errors(2);
  // An id that no cell has is logged and leaves the selection as it was.
  store()->SelectItem("99");
  EXPECT_TRUE(errors.Contains("Selected hole is empty"));
  EXPECT_EQ(Saves::SelectedStoreItem().Value(), "5");
}

TEST_F(StoreTest, ReopeningRestoresTheSelectionFromTheSave) {
  Unlock("7");
  OpenStore();
  Cell("7")->OnClickedInvoke();
  Press("StorePanel/CloseStoreButton");
  Tick(30);
  // Hiding destroyed the old cells, so the frame on cell 7 belongs to a new cell and can only come
  // from the save.
  Open(PanelId::Store);
  EXPECT_TRUE(Cell("7")->IsSelected());
  EXPECT_FALSE(Cell("0")->IsSelected());
}

TEST_F(StoreTest, TheOpenButtonFollowsTheBalanceAtOnce) {
  Saves::SoftCurrency().SetValue(600);
  OpenStore();
  EXPECT_TRUE(OpenButtonUsable());
  EXPECT_EQ(TextOf("StorePanel/OpenRandomButton/Price"), std::to_string(PriceAt(0)));
  // One coin below the first price, and no tick before the check: the button has to follow the
  // balance itself.
  Saves::SoftCurrency().SetValue(499);
  EXPECT_FALSE(OpenButtonUsable());
  Buy();  // refused: the press does nothing
  // Eight is the full count of a new game: the nine weapons of the page less the one already
  // unlocked.
  EXPECT_EQ(LockedOnTheCoinPage().size(), 8u);
  EXPECT_EQ(Saves::SoftCurrency().Value(), 499);
  EXPECT_EQ(Saves::StoreIndex().Value(), 0);
}

TEST_F(StoreTest, ARandomUnlockSellsOneCoinWeaponForTheListedPriceAndSelectsIt) {
  Saves::SoftCurrency().SetValue(600);
  // Makes weapon 9 the current gift, which the roulette has to pass over while other coin weapons
  // are locked.
  Saves::GiftIndex().SetValue("9");
  OpenStore();
  const std::vector<std::string> before = LockedOnTheCoinPage();
  Press("StorePanel/OpenRandomButton");
  Tick();
  EXPECT_FALSE(OpenButtonUsable()) << "no second roulette while one runs";
  // Four seconds, well beyond the roulette's run, so the sale is complete when the list is read
  // again.
  Tick(60 * 4);
  const std::vector<std::string> after = LockedOnTheCoinPage();
  ASSERT_EQ(after.size(), before.size() - 1);
  std::string bought;
  // The pick is random, so the test learns it by comparing the lists: the one id no longer locked
  // is the weapon sold.
  for (const auto& id : before)
    if (std::find(after.begin(), after.end(), id) == after.end()) bought = id;
  EXPECT_NE(bought, "9") << "the gift's weapon only when it is the last";
  EXPECT_EQ(Saves::SoftCurrency().Value(), 600 - PriceAt(0));
  EXPECT_EQ(Saves::StoreIndex().Value(), 1);
  EXPECT_EQ(Saves::SelectedStoreItem().Value(), bought);
  EXPECT_TRUE(Cell(bought)->IsSelected());
  EXPECT_FALSE(Cell("0")->IsSelected());
  // Every video weapon is still locked; the button asks the next price.
  for (const auto* item : pages->AllItems()) {
    if (item->VideoAdsCount() > 0) {
      EXPECT_TRUE(Locked(item->Id())) << item->Id();
    }
  }
  EXPECT_EQ(TextOf("StorePanel/OpenRandomButton/Price"), std::to_string(PriceAt(1)));
  // The first purchase left 600 - 500 = 100 coins, which is less than the next price.
  EXPECT_FALSE(OpenButtonUsable());
}

TEST_F(StoreTest, EveryPurchaseCostsTheNextEntryOfThePriceList) {
  int coins = 0;
  // Exactly the sum of the eight prices, so one wrong charge would either stop a later purchase or
  // leave a balance other than 0.
  for (int i = 0; i < 8; ++i) coins += PriceAt(i);
  Saves::SoftCurrency().SetValue(coins);
  OpenStore();
  for (int i = 0; i < 8; ++i) {
    // Read again for each purchase, so a failure points to the purchase that charged wrongly and
    // not to the ones after it.
    const int balance = Saves::SoftCurrency().Value();
    EXPECT_EQ(TextOf("StorePanel/OpenRandomButton/Price"), std::to_string(PriceAt(i))) << "purchase " << i + 1;
    Buy();
    EXPECT_EQ(Saves::SoftCurrency().Value(), balance - PriceAt(i)) << "purchase " << i + 1;
    EXPECT_EQ(Saves::StoreIndex().Value(), i + 1);
  }
  EXPECT_EQ(Saves::SoftCurrency().Value(), 0);
  EXPECT_TRUE(LockedOnTheCoinPage().empty());
  // Sold out: the button goes, and no gift can be worked towards any more.
  EXPECT_FALSE(Find("StorePanel/OpenRandomButton")->activeSelf());
  // The save now names no gift, which is different from leaving the last gift id in place.
  EXPECT_EQ(Saves::GiftIndex().Value(), "");
}

// Only locked weapons for sale come out; the gift's weapon only when it is the last one.
TEST_F(StoreTest, TheRouletteNeverPicksWhatIsNotForSale) {
  // One state of the coin page, with the only ids the roulette may then sell. With 5 and 7 locked
  // and 5 as the gift, it must sell 7; with only 5 locked, it must sell 5 although it is the gift.
  struct Case {
    std::vector<std::string> stillLocked;  // of the coin page; the rest is unlocked
    std::string gift;
    std::set<std::string> allowed;
  };
  const Case cases[] = {
      {{"5", "7"}, "5", {"7"}},
      {{"5"}, "5", {"5"}},
      {{"2", "4", "14"}, "", {"2", "4", "14"}},
      {{"2", "4", "14"}, "21", {"2", "4", "14"}},  // a gift that is a video weapon changes nothing
  };
  int seed = 1;
  for (const Case& c : cases) {
    const int runs = c.allowed.size() > 1 ? 3 : 1;  // a single allowed weapon needs one run
    for (int run = 0; run < runs; ++run, ++seed) {
      // Each run needs a new installation, or the unlocks, the gift and the price index of the
      // previous run would carry over.
      Reinstall();
      // Every run has its own seed, 1 to 8 over the four cases, so the picks can vary but a
      // failure can be repeated.
      engine::Random::InitState(static_cast<uint64_t>(seed));
      for (const auto* item : pages->StorePages()[0].Items())
        if (std::find(c.stillLocked.begin(), c.stillLocked.end(), item->Id()) == c.stillLocked.end()) Unlock(item->Id());
      Saves::GiftIndex().SetValue(c.gift);
      // Far more than the first price, so the balance cannot be what stops a purchase.
      Saves::SoftCurrency().SetValue(5000);
      OpenStore();
      Buy();
      // A purchase also selects the weapon, so the saved selection tells which one was sold.
      const std::string bought = Saves::SelectedStoreItem().Value();
      EXPECT_TRUE(c.allowed.count(bought)) << "bought " << bought << " with gift '" << c.gift << "'";
      // Looks at all pages and not just the coin page: video weapons and weapons not for sale must
      // still be locked after the purchase.
      for (const auto* item : pages->AllItems()) {
        if (!item->CanBeSell() || item->VideoAdsCount() > 0) {
          EXPECT_TRUE(Locked(item->Id())) << item->Id();
        }
      }
    }
  }
}

// At 60 ticks a second, 1.575 s is 94.5 ticks. The checks at 93 and 96 ticks lie on either side of
// it, so a change to the roulette's steps or timing shows up here.
TEST_F(StoreTest, ThreeCandidatesUnlockAfterOnePointFiveSevenFiveSeconds) {
  for (const auto* item : pages->StorePages()[0].Items())
    if (item->Id() != "2" && item->Id() != "4" && item->Id() != "14") Unlock(item->Id());
  Saves::GiftIndex().SetValue("");
  Saves::SoftCurrency().SetValue(500);
  OpenStore();
  Press("StorePanel/OpenRandomButton");
  Tick(93);  // 1.55 s
  EXPECT_EQ(LockedOnTheCoinPage().size(), 3u);
  Tick(3);   // 1.6 s
  EXPECT_EQ(LockedOnTheCoinPage().size(), 2u);
}

TEST_F(StoreTest, ClosingTheStoreDuringTheRouletteSellsNothing) {
  Saves::SoftCurrency().SetValue(600);
  OpenStore();
  Press("StorePanel/OpenRandomButton");
  // Half a second in, while the roulette is still running.
  Tick(30);
  Press("StorePanel/CloseStoreButton");
  // Runs on past the time when the roulette would have ended, so a timer that outlived the panel
  // would have sold something by now.
  Tick(60 * 4);
  EXPECT_EQ(LockedOnTheCoinPage().size(), 8u);
  EXPECT_EQ(Saves::SoftCurrency().Value(), 600);
  EXPECT_EQ(Saves::StoreIndex().Value(), 0);
  // The interrupted run must not leave the button blocked for the next opening.
  Open(PanelId::Store);
  EXPECT_TRUE(OpenButtonUsable()) << "a new opening starts afresh";
}

// The open button is hidden here for a different reason than when everything is sold, and the
// difference matters for the gift: selling out clears it, turning a page must not.
TEST_F(StoreTest, OnTheVideoPagesTheOpenButtonMakesRoomForTheHint) {
  Saves::SoftCurrency().SetValue(600);
  Saves::GiftIndex().SetValue("9");
  OpenStore();
  EXPECT_FALSE(Find("StorePanel/VideoPagesHint")->activeSelf());
  Press("StorePanel/NextPageButton");
  Tick(20);
  // Pages count from 0, so this is the second page, the first one with video weapons.
  EXPECT_EQ(store()->CurrentPage(), 1);
  EXPECT_FALSE(Find("StorePanel/OpenRandomButton")->activeSelf());
  EXPECT_TRUE(Find("StorePanel/VideoPagesHint")->activeSelf());
  EXPECT_EQ(Saves::GiftIndex().Value(), "9") << "the coin page still sells: the gift stays";
  Press("StorePanel/PrevPageButton");
  Tick(20);
  EXPECT_TRUE(OpenButtonUsable());
  EXPECT_FALSE(Find("StorePanel/VideoPagesHint")->activeSelf());
}

TEST_F(StoreTest, TheDotsLightTheCurrentPage) {
  OpenStore();
  auto* counter = Find("StorePanel/PageDots")->GetComponent<DynamicPagesCounter>();
  // Reads the dots again on each call, because closing the store empties the list and opening it
  // makes a new one. A null dot counts as unlit.
  auto lit = [&] {
    std::vector<bool> on;
    for (const auto& p : counter->Pointers()) on.push_back(p && p->IsActive());
    return on;
  };
  EXPECT_EQ(lit(), (std::vector<bool>{true, false, false}));
  Press("StorePanel/NextPageButton");
  Tick(20);
  EXPECT_EQ(lit(), (std::vector<bool>{false, true, false}));
  Press("StorePanel/NextPageButton");
  Tick(20);
  EXPECT_EQ(lit(), (std::vector<bool>{false, false, true}));
  // The third page is the last, so there is nowhere further to go.
  EXPECT_FALSE(Find("StorePanel/NextPageButton")->activeSelf());
  // Set directly on the counter, without turning a page: an index beyond the three dots puts them
  // all out and must not fail.
  counter->ChangeIndex(7);  // out of range: none
  EXPECT_EQ(lit(), (std::vector<bool>{false, false, false}));
  Press("StorePanel/CloseStoreButton");
  Tick(30);
  EXPECT_TRUE(counter->Pointers().empty());
  Open(PanelId::Store);
  EXPECT_EQ(lit(), (std::vector<bool>{true, false, false})) << "a new opening starts on the first page";
}

// The generic open button: only items of the current page the balance covers by their own
// price, and the cell charges (a weapon cell charges nothing).
TEST_F(StoreTest, TheGenericOpenButtonOffersTheCurrentPagesAffordableItems) {
  Saves::SoftCurrency().SetValue(600);
  OpenStore();
  auto* go = engine::GameObject::Create("GenericOpen", Find("StorePanel")->transform());
  go->ReplaceTransform<engine::ui::RectTransform>();
  go->SetActive(false);  // wired before it wakes, as a layout would be
  go->AddComponent<engine::ui::Button>();
  auto* generic = go->AddComponent<OpenStoreItemButton>();
  // The controller is set while the object is inactive, so the button already has it when
  // SetActive(true) wakes it.
  SetRef(*generic, "_storeController", store());
  go->SetActive(true);
  Tick();
  generic->OnClick();
  EXPECT_TRUE(generic->IsRouletteRunning());
  Tick(60 * 3);
  // One of the eight locked weapons was opened. The balance stays at 600 because this button
  // leaves charging to the cell.
  EXPECT_EQ(LockedOnTheCoinPage().size(), 7u);
  EXPECT_EQ(Saves::SoftCurrency().Value(), 600);
  EXPECT_EQ(Saves::StoreIndex().Value(), 0) << "the generic button keeps no count";
  Saves::SoftCurrency().SetValue(100);  // below every item's price: nothing to offer
  generic->OnClick();
  EXPECT_FALSE(generic->IsRouletteRunning());
}

TEST_F(StoreTest, UnlockAllOpensEveryWeaponAndLastsARestart) {
  OpenStore();
  store()->UnlockAll();
  // The saves and the cells on screen are checked in turn: unlocking must reach the cells already
  // built as well as the stored flags.
  for (const auto* item : pages->AllItems()) EXPECT_FALSE(Locked(item->Id())) << item->Id();
  for (IStoreItem* cell : store()->StoreItems()) EXPECT_FALSE(cell->IsLocked());
  // The flags must still be there after a relaunch, with no further action to save them.
  Relaunch();
  for (const auto* item : pages->AllItems()) EXPECT_FALSE(Locked(item->Id())) << item->Id();
}

}  // namespace
