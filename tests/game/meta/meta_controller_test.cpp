// The building's purchases: views by state, paying exactly the price, sections opening in
// order, free purchases, overlapping balance changes, what a restart restores, leaving.

#include <gtest/gtest.h>

#include <vector>

#include "engine/prefs/PreferenceStore.h"
#include "game/core/Saves.h"
#include "game/meta/BucksBalance.h"
#include "game/meta/MetaController.h"
#include "game/meta/MetaPanel.h"
#include "game/meta/MetaPlace.h"
#include "tests/game/meta/OfficeFixture.h"

namespace {

using game::MetaPlace;
using game::Saves;
using State = game::MetaPlace::State;
using testing_support::OfficeTest;
using testing_support::PlaceSetup;

// The prices all differ, so the balance alone tells which purchases went through: from 1000 it
// falls to 900, 750 and then 350.
class MetaControllerTest : public OfficeTest {
 protected:
  // Two sections: two places of 100 and 150, then one of 400.
  void BuildTwoSections() { BuildOffice({{PlaceSetup{.price = 100}, PlaceSetup{.price = 150}}, {PlaceSetup{.price = 400}}}); }
  // Waits 5.4 s, or 324 frames, then steps out of the zone so that the next purchase starts with a
  // fresh entry. It does not check that anything was bought: the place must be for sale and the
  // balance must cover its price.
  void BuyByStanding(int section, int index) {
    StandInZone(section, index);
    TickSeconds(3.0 + 1.7 + 0.7);  // the ring, the purchase animation, the balance counting down
    StandAway();
  }
};

TEST_F(MetaControllerTest, AFreshBuildingShowsTheFirstSectionForSaleAndTheRestLocked) {
  // 120 lies between the two prices of the first section, so one place can be bought and its
  // neighbour cannot.
  Saves::HardCurrency().SetValue(120);
  BuildTwoSections();
  EXPECT_EQ(place(0, 0).state(), State::Buy);
  EXPECT_EQ(place(0, 1).state(), State::NoMoney);
  EXPECT_EQ(place(1, 0).state(), State::Lock);
  for (State s : {State::Lock, State::Buy, State::NoMoney, State::Bought})
    EXPECT_EQ(place(0, 0).View(s)->activeSelf(), s == State::Buy);
  // The id is the section index followed by the place index; the purchase is saved under
  // "MetaPlace" plus this id.
  EXPECT_EQ(place(0, 0).Config().Id, "00");
  EXPECT_EQ(place(1, 0).Config().Id, "10");
}

TEST_F(MetaControllerTest, BuyAndNoMoneyFollowTheBalanceAcrossThePrice) {
  Saves::HardCurrency().SetValue(99);
  BuildTwoSections();
  EXPECT_EQ(place(0, 0).state(), State::NoMoney);
  // A balance equal to the price is enough. No frame runs between the change and the check, so the
  // place has to react within SetValue itself.
  Saves::HardCurrency().SetValue(100);
  EXPECT_EQ(place(0, 0).state(), State::Buy);
  Saves::HardCurrency().SetValue(99);
  EXPECT_EQ(place(0, 0).state(), State::NoMoney);
  EXPECT_EQ(place(1, 0).state(), State::Lock) << "a locked place ignores the balance";
}

TEST_F(MetaControllerTest, APurchaseWithExactlyEnoughBucksTakesThePriceAndShowsTheBoughtView) {
  Saves::HardCurrency().SetValue(100);
  BuildTwoSections();
  BuyByStanding(0, 0);
  EXPECT_EQ(place(0, 0).state(), State::Bought);
  EXPECT_TRUE(place(0, 0).View(State::Bought)->activeSelf());
  EXPECT_EQ(Saves::HardCurrency().Value(), 0);
  EXPECT_EQ(engine::PreferenceStore::Get().GetInt("MetaPlace00"), 1);
  EXPECT_EQ(controller().BuildCount(), 1);
  const auto& last = *fakes().eventAnalytics->Last();
  EXPECT_EQ(last.name, "meta_build");
  EXPECT_EQ(platform::AnalyticsValueText(last.parameters.at(0).second), "1");
  // The name of the first parameter tells how the place was paid for; a purchase by video reports
  // meta_build_RV here instead.
  EXPECT_EQ(last.parameters.at(0).first, "meta_build_money");
}

TEST_F(MetaControllerTest, OneBuckShortTheZoneOffersAVideoInsteadOfAPurchase) {
  Saves::HardCurrency().SetValue(99);
  BuildTwoSections();
  // The video request is still accepted and recorded, but its reward callback is never called.
  grantRewards = false;
  StandInZone(0, 0);
  // Longer than the 5.4 s that a whole purchase by standing takes, so one started by mistake would
  // show up here.
  TickSeconds(6.0);
  EXPECT_EQ(place(0, 0).state(), State::NoMoney);
  EXPECT_EQ(Saves::HardCurrency().Value(), 99);
  EXPECT_FALSE(panel().IsTimerRunning());
  panel().ShowRewardVideo();
  TickSeconds(2.5);
  EXPECT_EQ(rewardedRequests, std::vector<std::string>{"open_meta_place"});
  EXPECT_EQ(place(0, 0).state(), State::NoMoney) << "a video closed early buys nothing";
}

TEST_F(MetaControllerTest, AFreePurchaseLeavesTheBalanceAndIsReportedAsPaidByVideo) {
  // 20 is far below the price of 150, so only the video can open this place, and an unchanged 20
  // afterwards shows that no part of the price was taken.
  Saves::HardCurrency().SetValue(20);
  BuildTwoSections();
  StandInZone(0, 1);
  panel().ShowRewardVideo();
  TickSeconds(2.5);
  EXPECT_EQ(place(0, 1).state(), State::Bought);
  EXPECT_EQ(Saves::HardCurrency().Value(), 20);
  EXPECT_EQ(fakes().eventAnalytics->Last()->parameters.at(0).first, "meta_build_RV");
}

TEST_F(MetaControllerTest, TheLastPlaceOfASectionOpensTheNextOneAndTheLastSectionOpensNothing) {
  Saves::HardCurrency().SetValue(1000);
  BuildTwoSections();
  BuyByStanding(0, 0);
  // One of the two places is still unsold, so the section is not finished and the next stays
  // locked.
  EXPECT_EQ(Saves::CurrentMetaSection().Value(), 0);
  EXPECT_EQ(place(1, 0).state(), State::Lock);
  BuyByStanding(0, 1);
  EXPECT_EQ(Saves::CurrentMetaSection().Value(), 1);
  EXPECT_EQ(place(1, 0).state(), State::Buy);
  BuyByStanding(1, 0);
  EXPECT_EQ(Saves::CurrentMetaSection().Value(), 2) << "all sections done: one past the last";
  EXPECT_EQ(Saves::HardCurrency().Value(), 1000 - 100 - 150 - 400);
}

TEST_F(MetaControllerTest, ARestartRestoresWhatWasBoughtAndAStoredTwoIsNotBought) {
  Saves::HardCurrency().SetValue(500);
  BuildTwoSections();
  BuyByStanding(0, 0);
  // Only a stored 1 counts as bought. After the restart this place is for sale again, as the 400
  // left after the first purchase covers its price of 150.
  SetSaved("MetaPlace01", 2);
  Restart();
  BuildTwoSections();
  EXPECT_EQ(place(0, 0).state(), State::Bought);
  EXPECT_EQ(place(0, 1).state(), State::Buy);
  EXPECT_EQ(Saves::HardCurrency().Value(), 400);
}

TEST_F(MetaControllerTest, AStoreItemsRegistrationMarkerDoesNotBuyThePlaceOfTheSameNumber) {
  // Weapon "10" marks itself registered with a 1 under its bare id.
  SetSaved("10", 1);
  // Opens the second section, so that the place is not kept from being bought merely by its lock.
  Saves::CurrentMetaSection().SetValue(1);
  BuildTwoSections();
  EXPECT_NE(place(1, 0).state(), State::Bought);
}

TEST_F(MetaControllerTest, OverlappingBalanceChangesBothArriveInFull) {
  Saves::HardCurrency().SetValue(1000);
  BuildTwoSections();
  game::bucks::AnimateChange(-300, 0.5f);
  // Ten frames are a sixth of a second, so the first change is still counting when the next two
  // start. Each must add its own steps to the current balance: one that counted towards a total
  // fixed at its start would wipe out the others, and the sum would miss 910.
  Tick(10);
  game::bucks::AnimateChange(250, 0.6f);
  game::bucks::AnimateChange(-40, 0.3f);
  TickSeconds(1.0);
  EXPECT_EQ(Saves::HardCurrency().Value(), 1000 - 300 + 250 - 40);
}

TEST_F(MetaControllerTest, BalanceChangesReachTheDiskAFewTimesASecondAndInFull) {
  Saves::HardCurrency().SetValue(1000);
  BuildTwoSections();
  // Loads the file into a separate store, so it sees what has been written to disk and not the
  // live values in memory.
  auto onDisk = [] {
    engine::PreferenceStore copy(engine::PreferenceStore::Get().filePath());
    copy.Load();
    return copy.GetInt(Saves::HardCurrency().Key());
  };
  game::bucks::AnimateChange(-300, 0.5f);
  game::bucks::AnimateChange(120, 0.6f);
  std::vector<int> diskValues{onDisk()};
  // Sixty frames are one second, enough for the longer change of 0.6 s to land.
  for (int frame = 0; frame < 60; ++frame) {
    Tick();
    if (const int stored = onDisk(); stored != diskValues.back()) diskValues.push_back(stored);
  }
  EXPECT_EQ(Saves::HardCurrency().Value(), 1000 - 300 + 120);
  EXPECT_EQ(onDisk(), 1000 - 300 + 120) << "both changes are on disk once they have landed";
  // Two changes over about half a second: flushed every quarter second and as each lands.
  EXPECT_GE(diskValues.size(), 3u);
  // The list begins with the value found before the changes, so the bounds allow two to six
  // different values written over 60 frames; a write on every frame would go well past that.
  EXPECT_LE(diskValues.size(), 7u);
}

TEST_F(MetaControllerTest, LeavingTheOfficeMidCountLandsTheWholeChange) {
  Saves::HardCurrency().SetValue(100);
  BuildTwoSections();
  game::bucks::AnimateChange(500, 0.6f);
  // Five of the roughly 36 frames the change needs, so most of the 500 is still to come when the
  // controller is destroyed. A single frame later all of it must be in the balance.
  Tick(5);
  EXPECT_LT(Saves::HardCurrency().Value(), 600);
  engine::Destroy(controller().gameObject());
  Tick();
  EXPECT_EQ(Saves::HardCurrency().Value(), 600);
}

TEST_F(MetaControllerTest, TheChestPaysTheCurrentSectionsRewardOncePerShowing) {
  Saves::HardCurrency().SetValue(0);
  BuildTwoSections();
  controller().OnRewardBucks();
  TickSeconds(1.0);
  EXPECT_EQ(Saves::HardCurrency().Value(), 100);  // section 0's reward
  // The index is now one past the last section, so the reward falls back to section 1's 200, which
  // takes the balance from 100 to 300.
  Saves::CurrentMetaSection().SetValue(2);         // every section done
  controller().OnRewardBucks();
  TickSeconds(1.0);
  EXPECT_EQ(Saves::HardCurrency().Value(), 300) << "past the last section the last section's reward is paid";
}

TEST_F(MetaControllerTest, LeavingReportsHowAndAsksForTheInterstitialOnlyWhenItIsOn) {
  struct Case {
    bool isDoor;
    int interAfterExit;
    const char* exit;
    int interstitials;
  };
  for (const Case c : {Case{true, 1, "door", 1}, Case{false, 0, "button", 0}}) {
    SCOPED_TRACE(c.exit);
    // Each case needs a new controller, since one that has already left ignores further exits.
    Restart();
    // The counter belongs to the fixture and outlives the engine restart, so it is set back by
    // hand.
    interstitialRequests = 0;
    Saves::InterAfterMetaExit().SetValue(c.interAfterExit);
    BuildTwoSections();
    controller().DoExit(c.isDoor);
    controller().DoExit(c.isDoor);  // the door entered twice counts once
    const auto& events = fakes().eventAnalytics->events;
    int exits = 0;
    for (const auto& e : events)
      if (e.name == "meta_exit") {
        ++exits;
        EXPECT_EQ(platform::AnalyticsValueText(e.parameters.at(0).second), c.exit);
        EXPECT_EQ(e.parameters.at(2).first, "buildings");
      }
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(interstitialRequests, c.interstitials);
    // The recorded events survive the restart too; left in place, the first case's exit would make
    // the second case count two.
    fakes().eventAnalytics->events.clear();
  }
}

}  // namespace
