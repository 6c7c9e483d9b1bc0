#pragma once
// Where the level list continues once every level template has been played.

namespace game {

// The level counter to play next: `levelComplete` itself while a template exists for it;
// otherwise `loopIndex` - 1 (loopIndex counts templates from 1). The result always names an
// existing template: a loop index outside 1..templateCount loops back to the first one.
int LoopedLevelIndex(int levelComplete, int templateCount, int loopIndex);

}  // namespace game
