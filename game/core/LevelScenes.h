#pragma once
// Build order of the scenes: 0 start-up, 1 the office meta game, 2..31 the thirty levels.

#include "engine/core/Saturating.h"

namespace game {

inline constexpr int STARTUP_SCENE_INDEX = 0;
inline constexpr int META_SCENE_INDEX = 1;
inline constexpr int FIRST_LEVEL_SCENE_INDEX = 2;
inline constexpr int LEVEL_SCENE_COUNT = 30;

// Build index of the level scene played at `levelComplete` completed levels. The remainder
// takes the sign of the dividend, so a (corrupted) negative count maps below 2; callers that
// load a scene clamp it through SafeLevelSceneIndex.
constexpr int LevelSceneIndex(int levelComplete) { return levelComplete % LEVEL_SCENE_COUNT + FIRST_LEVEL_SCENE_INDEX; }

// As LevelSceneIndex, but a negative count (a damaged save) plays the first level instead of
// loading the start-up or meta scene as if it were a level.
constexpr int SafeLevelSceneIndex(int levelComplete) {
  return levelComplete < 0 ? FIRST_LEVEL_SCENE_INDEX : LevelSceneIndex(levelComplete);
}

// The 1-based number of the level played at `levelComplete` completed levels (the one shown
// and reported); it stays at the largest int for a count that cannot grow.
constexpr int LevelNumber(int levelComplete) { return engine::SaturatingAdd(levelComplete, 1); }

// The smallest number above `levelComplete` that leaves remainder 4 when divided by 5:
// the level count at which the next gift completes (the largest int near the top).
constexpr int NextGiftLevelAfter(int levelComplete) {
  return engine::SaturatingAdd(LevelNumber(levelComplete) / 5 * 5, 4);
}

}  // namespace game
