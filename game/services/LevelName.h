#pragma once

#include <string>

namespace game {

// The level name reported to analytics: "Level " + (levelComplete mod 30) + the character '2'
// ("Level 02" for 0, "Level 52" for 5, "Level 292" for 29). The '2' is appended, not added.
std::string LevelName(int levelComplete);

}  // namespace game
