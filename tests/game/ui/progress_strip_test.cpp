/*
 * Checks two pure pieces of screen logic without an engine fixture: the strip that shows the
 * levels in groups of five, and the provider that hands out values by type.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ui/DataProvider.h"
#include "game/ui/ProgressStrip.h"

using namespace game;

namespace {

// "o" open, "C" current, "n" next, followed by the first level number.
std::string Describe(const std::vector<ProgressStripItem>& items) {
  std::string s;
  for (const auto& i : items)
    s += i.state == ProgressItemState::Open ? 'o' : i.state == ProgressItemState::Current ? 'C' : 'n';
  // Needs a non-empty list, since it reads the first and the last item.
  return s + " " + std::to_string(items.front().level) + "-" + std::to_string(items.back().level);
}

// With 32 levels complete the next one is 33, in the group 31 to 35: two open, one current, two
// next. Going from 4 to 5 complete moves from the last place of one group to the first of the
// following one.
TEST(ProgressStrip, ShowsTheGroupOfFiveAroundTheNextLevel) {
  struct Case {
    int levelComplete;
    const char* expected;
  };
  for (const Case c : {Case{0, "Cnnnn 1-5"}, Case{3, "oooCn 1-5"}, Case{4, "ooooC 1-5"}, Case{5, "Cnnnn 6-10"},
                       Case{9, "ooooC 6-10"}, Case{10, "Cnnnn 11-15"}, Case{32, "ooCnn 31-35"}})
    EXPECT_EQ(Describe(ComputeProgressStrip(c.levelComplete, 5)), c.expected) << c.levelComplete;
}

TEST(ProgressStrip, NumbersFollowTheItemsInOrder) {
  const auto items = ComputeProgressStrip(7, 5);
  for (size_t i = 0; i < items.size(); ++i) EXPECT_EQ(items[i].level, 6 + static_cast<int>(i));
}

// Values are looked up by type, not by position: 7 is the second argument but the first int. A
// type that is absent gives a null pointer, hence the ASSERTs before each dereference.
TEST(DataProvider, ReturnsTheFirstValueOfTheAskedType) {
  const DataProvider data(std::string("gift"), 7, std::string("second"));
  ASSERT_NE(data.GetData<std::string>(), nullptr);
  EXPECT_EQ(*data.GetData<std::string>(), "gift");
  ASSERT_NE(data.GetData<int>(), nullptr);
  EXPECT_EQ(*data.GetData<int>(), 7);
  EXPECT_EQ(data.GetData<float>(), nullptr);
  EXPECT_EQ(DataProvider().GetData<int>(), nullptr);
}

}  // namespace
