#include "game/ui/ProgressStrip.h"

namespace game {

namespace {
constexpr int BOSS_DELTA = 5;
}

std::vector<ProgressStripItem> ComputeProgressStrip(int levelComplete, int itemCount) {
  const int r = (levelComplete + 1) % BOSS_DELTA;
  const int base = r != 0 ? levelComplete + 1 - r : levelComplete / BOSS_DELTA * BOSS_DELTA;
  const int current = r != 0 ? r : BOSS_DELTA;
  std::vector<ProgressStripItem> items;
  for (int i = 1; i <= itemCount; ++i) {
    const ProgressItemState state =
        i == current ? ProgressItemState::Current : (i < current ? ProgressItemState::Open : ProgressItemState::Next);
    items.push_back({state, base + i});
  }
  return items;
}

}  // namespace game
