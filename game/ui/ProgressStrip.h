#pragma once
// The five-level group shown on the start screen: levels 5k+1 .. 5k+5 around the level about
// to be played, the fifth being the boss level.

#include <vector>

#include "game/ui/ProgressItemState.h"

namespace game {

struct ProgressStripItem {
  ProgressItemState state;
  int level;  // 1-based level number
};

// States and numbers of `itemCount` items for `levelComplete` completed levels.
std::vector<ProgressStripItem> ComputeProgressStrip(int levelComplete, int itemCount);

}  // namespace game
