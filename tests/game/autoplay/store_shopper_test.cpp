// The bot's shopping over a screen described by hand: what it asks to tap, step by step.

#include <gtest/gtest.h>

#include <set>

#include "game/autoplay/StoreShopper.h"
#include "tests/support/EngineFixture.h"

using namespace game;

namespace {

class StoreShopperTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    StoreSight sight;
    sight.canTap = [this](const std::string& name) { return tappable.count(name) > 0; };
    sight.badgeShown = [this] { return badge; };
    sight.newWeaponCells = [this] { return lit; };
    shopper = std::make_unique<StoreShopper>(sight);
  }
  void StartScreen() { tappable = {"StartButton", "StoreButton"}; }
  void Store(bool affordable) {
    tappable = {"CloseStoreButton", "StoreItem_0"};
    if (affordable) tappable.insert("OpenRandomButton");
  }
  // Asks, and taps what is asked as the bot would.
  std::string Ask() {
    const std::string want = shopper->NextTap();
    if (!want.empty() && tappable.count(want)) shopper->Tapped(want);
    return want;
  }

  std::set<std::string> tappable;
  bool badge = false;
  std::vector<std::string> lit;
  std::unique_ptr<StoreShopper> shopper;
};

TEST_F(StoreShopperTest, BuysOnceAShowingSelectsTheNewWeaponAndLeaves) {
  StartScreen();
  EXPECT_EQ(Ask(), "") << "no badge: play";
  badge = true;
  EXPECT_EQ(Ask(), "StoreButton");
  Store(true);
  EXPECT_EQ(Ask(), "OpenRandomButton");
  tappable.erase("OpenRandomButton");  // the roulette runs
  EXPECT_EQ(Ask(), "");
  Tick(60);
  EXPECT_EQ(Ask(), "");
  lit = {"StoreItem_7"};
  tappable.insert("StoreItem_7");
  EXPECT_EQ(Ask(), "StoreItem_7");
  EXPECT_EQ(Ask(), "CloseStoreButton");
  StartScreen();
  EXPECT_EQ(Ask(), "") << "one visit a showing, badge or not";
  EXPECT_EQ(shopper->bought(), 1);
  // A level later the start screen shows again.
  tappable = {};
  EXPECT_EQ(Ask(), "");
  Tick(90);
  EXPECT_EQ(Ask(), "");
  StartScreen();
  EXPECT_EQ(Ask(), "StoreButton");
}

TEST_F(StoreShopperTest, LeavesWhenTheOpenButtonCannotBeUsed) {
  StartScreen();
  badge = true;
  EXPECT_EQ(Ask(), "StoreButton");
  Store(false);
  EXPECT_EQ(Ask(), "CloseStoreButton");
  StartScreen();
  EXPECT_EQ(Ask(), "");
  EXPECT_EQ(shopper->bought(), 0);
}

TEST_F(StoreShopperTest, AWeaponLitBeforeTheVisitIsNotTakenForTheNewOne) {
  StartScreen();
  badge = true;
  Ask();
  lit = {"StoreItem_4"};  // bought on an earlier visit and still lit
  Store(true);
  EXPECT_EQ(Ask(), "OpenRandomButton");
  tappable.erase("OpenRandomButton");
  EXPECT_EQ(Ask(), "");
  lit = {"StoreItem_4", "StoreItem_9"};
  tappable.insert("StoreItem_9");
  EXPECT_EQ(Ask(), "StoreItem_9");
}

TEST_F(StoreShopperTest, NeverHangsOnAStoreThatDoesNotAnswer) {
  StartScreen();
  badge = true;
  Ask();
  Store(true);
  EXPECT_EQ(Ask(), "OpenRandomButton");
  tappable.erase("OpenRandomButton");
  Tick(static_cast<int>(StoreShopper::ROULETTE_TIMEOUT * 60) + 5);
  EXPECT_EQ(Ask(), "CloseStoreButton");
  // The store's close button does nothing: shopping gives up and the bot plays on.
  Tick(static_cast<int>(StoreShopper::STEP_TIMEOUT * 60) + 5);
  tappable = {"StartButton"};
  EXPECT_EQ(Ask(), "");
}

TEST_F(StoreShopperTest, TheRatingRequestComesFirst) {
  StartScreen();
  badge = true;
  tappable.insert("CloseRateUs");
  EXPECT_EQ(Ask(), "");
  tappable.erase("CloseRateUs");
  EXPECT_EQ(Ask(), "StoreButton");
}

}  // namespace
