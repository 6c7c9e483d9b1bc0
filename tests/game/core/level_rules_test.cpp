/*
 * Pins the arithmetic that turns the number of completed levels into a scene index, the next gift
 * level and a display name. Each is a pure function, checked with tables that sit on both sides of
 * its wrap points.
 */
#include <gtest/gtest.h>

#include "game/core/LevelScenes.h"
#include "game/services/LevelName.h"

using namespace game;

namespace {

// The index is the count modulo 30, plus 2. So 29 gives 31, 30 wraps to 2, and 61 leaves remainder
// 1 and gives 3.
TEST(LevelRules, LevelSceneIndexWrapsEveryThirtyLevels) {
  struct Case {
    int levelComplete, index;
  };
  for (const Case c : {Case{0, 2}, Case{1, 3}, Case{7, 9}, Case{29, 31}, Case{30, 2}, Case{59, 31}, Case{61, 3}})
    EXPECT_EQ(LevelSceneIndex(c.levelComplete), c.index) << c.levelComplete;
}

// In C++, -1 % 30 is -1, so the plain rule gives -1 + 2 = 1, below the first level scene. The safe
// variant returns 2 for negative counts and agrees with the plain rule otherwise: 5 gives 7.
TEST(LevelRules, NegativeCountNeverLoadsTheStartupOrMetaScene) {
  EXPECT_EQ(LevelSceneIndex(-1), 1) << "the plain rule keeps the dividend's sign";
  EXPECT_EQ(SafeLevelSceneIndex(-1), 2);
  EXPECT_EQ(SafeLevelSceneIndex(-31), 2);
  EXPECT_EQ(SafeLevelSceneIndex(5), 7);
}

// The remainder is taken modulo 5 and the result is strictly later than the input: 8 gives 9, but
// 9 itself moves on to 14.
TEST(LevelRules, NextGiftLevelIsTheNextCountWithRemainderFour) {
  struct Case {
    int levelComplete, next;
  };
  for (const Case c : {Case{4, 9}, Case{5, 9}, Case{8, 9}, Case{9, 14}, Case{10, 14}, Case{13, 14}, Case{14, 19}})
    EXPECT_EQ(NextGiftLevelAfter(c.levelComplete), c.next) << c.levelComplete;
}

// The digit is joined as text, not added, after the count is reduced modulo 30: 45 becomes 15 and
// reads "Level 152", while 30 becomes 0 and reads "Level 02".
TEST(LevelRules, LevelNameAppendsTheDigitTwo) {
  struct Case {
    int levelComplete;
    const char* name;
  };
  for (const Case c : {Case{0, "Level 02"}, Case{1, "Level 12"}, Case{5, "Level 52"}, Case{29, "Level 292"},
                       Case{30, "Level 02"}, Case{45, "Level 152"}})
    EXPECT_EQ(LevelName(c.levelComplete), c.name) << c.levelComplete;
}

}  // namespace
