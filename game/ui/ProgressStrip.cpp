/*
 * Finds the group of five around the current level and labels its items by position.
 */
#include "game/ui/ProgressStrip.h"

#include "game/core/LevelScenes.h"

namespace game {

namespace {
constexpr int BOSS_DELTA = 5;
}

std::vector<ProgressStripItem> ComputeProgressStrip(int levelComplete, int itemCount) {
  const int number = LevelNumber(levelComplete);
  const int r = number % BOSS_DELTA;
  // Number 7 gives r = 2 and base 5: items 6, 7 and so on. For number 10 with 9 completed, r is 0
  // and base 9 / 5 * 5 = 5.
  const int base = r != 0 ? number - r : levelComplete / BOSS_DELTA * BOSS_DELTA;
  const int current = r != 0 ? r : BOSS_DELTA;
  std::vector<ProgressStripItem> items;
  for (int i = 1; i <= itemCount; ++i) {
    const ProgressItemState state =
        i == current ? ProgressItemState::Current : (i < current ? ProgressItemState::Open : ProgressItemState::Next);
    items.push_back({state, engine::SaturatingAdd(base, i)});
  }
  return items;
}

}  // namespace game
