/*
 * Builds the reported level name, which repeats every 30 levels: 30 gives "Level 02" again, as 0
 * does.
 */
#include "game/services/LevelName.h"

namespace game {

std::string LevelName(int levelComplete) { return "Level " + std::to_string(levelComplete % 30) + "2"; }

}  // namespace game
