#include "game/core/LevelLoop.h"

namespace game {

int LoopedLevelIndex(int levelComplete, int templateCount, int loopIndex) {
  if (templateCount <= 0) return 0;
  if (levelComplete >= 0 && levelComplete < templateCount) return levelComplete;
  const int looped = loopIndex - 1;
  // A default loop index of 0 would give -1 and index before the first template.
  if (looped < 0 || looped >= templateCount) return 0;
  return looped;
}

}  // namespace game
