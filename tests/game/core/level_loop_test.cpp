#include <gtest/gtest.h>

#include "game/core/LevelLoop.h"

TEST(LevelLoop, LoopsBackToTheLoopTemplate) {
  struct Case { int complete, templates, loop, expected; };
  const Case cases[] = {
      {0, 25, 11, 0}, {24, 25, 11, 24}, {25, 25, 11, 10}, {40, 25, 11, 10},
      // A loop index of 0 (the asset default) or beyond the list starts over from the first.
      {25, 25, 0, 0}, {25, 25, 26, 0}, {-1, 25, 11, 10}, {3, 0, 1, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(game::LoopedLevelIndex(c.complete, c.templates, c.loop), c.expected)
        << c.complete << " " << c.templates << " " << c.loop;
}
