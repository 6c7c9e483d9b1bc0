// Money points filling bill by bill, also while the game is closed (the wall clock moves on
// between two runs), paying out, and the stored moment's format.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/core/Saves.h"
#include "game/meta/MetaMoneyPoint.h"
#include "game/meta/MetaPlace.h"
#include "game/meta/MoneyPointTime.h"
#include "tests/game/meta/OfficeFixture.h"

namespace {

using game::Saves;
using testing_support::OfficeTest;
using testing_support::PlaceSetup;

// 2 x 5 x 8 = 80 bills over 80 s for 100 bucks: a bill a second, 1 buck a bill (1.25 rounded).
const PlaceSetup DESK{.price = 10, .profit = 100, .time = 80, .money = {5, 2, 8}};

class MoneyPointTest : public OfficeTest {
 protected:
  game::MetaMoneyPoint& point() const {
    // Looked up afresh on each call, because Restart and a new BuildOffice replace the office and
    // a kept pointer would dangle.
    return *place(0, 0).gameObject()->GetComponentInChildren<game::MetaMoneyPoint>(true);
  }
  // The desk bought (its stack empty now), the game closed, the clock moved on, opened again.
  void ComeBackAfter(int64_t millis) {
    SetSaved("MetaPlace00", 1);
    Saves::HardCurrency().SetValue(0);
    // The first build leaves the starting moment in the store. The clock then moves between the
    // two runs, so the bills seen after the second build have to be worked out from that moment.
    BuildOffice({{DESK}});
    Restart();
    clock().Advance(millis);
    BuildOffice({{DESK}});
    Tick(3);
  }
};

TEST_F(MoneyPointTest, ClosedForLessExactlyAndMoreThanAFillShowsTheBillsEarnedMeanwhile) {
  struct Case {
    int64_t closedMillis;
    int bills;
  };
  // Part bills do not show: 30.5 s gives 30. Eighty seconds fill the stack exactly, and an hour is
  // cut to the same 80.
  for (const Case c : {Case{30'500, 30}, Case{80'000, 80}, Case{3'600'000, 80}, Case{0, 0}}) {
    SCOPED_TRACE(c.closedMillis);
    // The previous case's office is closed before the store is wiped, so neither its purchase nor
    // its stored moment reaches the next case.
    Restart();
    engine::PreferenceStore::Get().DeleteAll();
    ComeBackAfter(c.closedMillis);
    EXPECT_EQ(point().ShownBills(), c.bills);
  }
}

TEST_F(MoneyPointTest, AClockSetBackShowsNoBillsAndFillsAtTheNormalPace) {
  // Ten minutes back. The elapsed time reads negative, yet the stack does not wait for the clock
  // to catch up: 3.1 s later three bills lie there.
  ComeBackAfter(-600'000);
  EXPECT_EQ(point().ShownBills(), 0);
  EXPECT_LT(point().LastElapsedSeconds(), 0.0f);
  TickSeconds(3.1);
  EXPECT_EQ(point().ShownBills(), 3);
}

TEST_F(MoneyPointTest, WhileOpenItFillsABillPerIntervalUpToAFullStack) {
  SetSaved("MetaPlace00", 1);
  BuildOffice({{DESK}});
  TickSeconds(5.05);
  EXPECT_EQ(point().ShownBills(), 5);
  // About 95 seconds in all would make 95 bills without the cap of 5 x 2 x 8 = 80.
  TickSeconds(90.0);
  EXPECT_EQ(point().ShownBills(), 80) << "never more than a full stack";
}

TEST_F(MoneyPointTest, CollectingCountsTheBillsIntoTheBalanceAndStartsAgainFromEmpty) {
  ComeBackAfter(30'000);
  ASSERT_EQ(point().ShownBills(), 30);
  // This second sets the collection apart from the moment the office was opened, so the stored
  // value checked below must have been written anew. The payout stays at 30 bills.
  clock().Advance(1'000);
  StandOnMoneyPoint(0, 0);
  TickSeconds(1.0);
  EXPECT_EQ(Saves::HardCurrency().Value(), 30);
  EXPECT_EQ(point().ShownBills(), 0);
  const auto stored = game::money_point_time::Decode(engine::PreferenceStore::Get().GetString("MoneyPoint00"));
  ASSERT_TRUE(stored);
  EXPECT_EQ(*stored, clock().NowUnixMillis()) << "the collection is the new starting point";
}

TEST_F(MoneyPointTest, AFullStackPaysTheFullProfitAndAnEmptyOnePaysNothing) {
  ComeBackAfter(200'000);
  StandOnMoneyPoint(0, 0);
  TickSeconds(1.0);
  EXPECT_EQ(Saves::HardCurrency().Value(), 100);
  StandAway();
  StandOnMoneyPoint(0, 0);
  TickSeconds(1.0);
  EXPECT_EQ(Saves::HardCurrency().Value(), 100);
}

TEST_F(MoneyPointTest, APartStackPaysItsBillsAtTheRoundedBillValue) {
  SetSaved("MetaPlace00", 1);
  BuildOffice({{DESK}});
  // The eightieth bill closes the rounding gap: 79 bills pay 79 and a full stack 100, so the last
  // one adds 21.
  auto& p = point();
  EXPECT_EQ(p.Payout(79), 79);   // 1.25 a bill rounds to 1
  EXPECT_EQ(p.Payout(80), 100);  // full: the whole profit
  EXPECT_EQ(p.Payout(0), 0);
}

TEST_F(MoneyPointTest, BillValuesRoundHalvesToTheEvenNeighbour) {
  struct Case {
    int profit;  // over 10 bills
    int perBill;
  };
  // Ten bills share the profit: 25 gives 2.5 and rounds to 2, 35 gives 3.5 and rounds to 4. A
  // share of 0.4 or 0 still pays 1, the least a bill is worth.
  for (const Case c : {Case{25, 2}, Case{35, 4}, Case{4, 1}, Case{0, 1}}) {
    SCOPED_TRACE(c.profit);
    Restart();
    SetSaved("MetaPlace00", 1);
    BuildOffice({{PlaceSetup{.price = 10, .profit = c.profit, .time = 10, .money = {5, 2, 1}}}});
    EXPECT_EQ(point().Payout(3), 3 * c.perBill);
  }
}

TEST_F(MoneyPointTest, BillsLieRowByRowAlongXRowsTowardsMinusZLayersUp) {
  ComeBackAfter(12'000);
  std::vector<engine::Vec3> at;
  engine::Transform* centre = point().transform()->GetChild(0);
  for (engine::Transform* bill : centre->children())
    if (bill->gameObject()->activeSelf()) at.push_back(bill->localPosition() + centre->localPosition());
  // Twelve bills fill the first layer of 2 x 5 and start the next, so index 1 is the neighbour in
  // the row, 2 opens the second row and 10 the second layer.
  ASSERT_EQ(at.size(), 12u);
  EXPECT_NEAR(at[1].x - at[0].x, 1.24f, 1e-4f);
  EXPECT_NEAR(at[2].z - at[0].z, -0.625f, 1e-4f);
  EXPECT_NEAR(at[10].y - at[0].y, 0.32f, 1e-4f);  // 10 bills to a layer
}

TEST_F(MoneyPointTest, AStoredMomentThatIsNotANumberCountsFromNow) {
  SetSaved("MetaPlace00", 1);
  engine::PreferenceStore::Get().SetString("MoneyPoint00", "yesterday");
  BuildOffice({{DESK}});
  Tick(3);
  EXPECT_EQ(point().ShownBills(), 0);
  // The unreadable text has been replaced by a moment that decodes.
  EXPECT_TRUE(game::money_point_time::Decode(engine::PreferenceStore::Get().GetString("MoneyPoint00")));
}

TEST(MoneyPointTimeTest, StoresNegativeMarkedTicksAndReadsThemBack) {
  const int64_t millis = 1'767'225'600'123;  // 2026-01-01 00:00:00.123 UTC
  const std::string text = game::money_point_time::Encode(millis);
  EXPECT_EQ(text.front(), '-') << "bit 63 set";
  const int64_t value = std::stoll(text);
  // The mask keeps the low 62 bits and drops the marks above them, leaving the plain tick count.
  const int64_t ticks = static_cast<int64_t>(static_cast<uint64_t>(value) & ((1ull << 62) - 1));
  EXPECT_EQ(ticks, millis * 10'000 + 621'355'968'000'000'000);
  EXPECT_EQ(game::money_point_time::Decode(text), millis);
  // A plain tick count (no mark) is read as the same moment.
  EXPECT_EQ(game::money_point_time::Decode(std::to_string(ticks)), millis);
  // Trailing letters reject the whole text; std::stoll would have taken the leading 12.
  EXPECT_FALSE(game::money_point_time::Decode("12x"));
  EXPECT_FALSE(game::money_point_time::Decode(""));
}

}  // namespace
