#pragma once
// Content check of a level's special enemies: each has the gear its kind needs (a cannon for a
// Dwarf, something to throw for a Throw or Ricochet enemy), and every cannon carries a dwarf
// that a pack fights.

#include <string>

#include "engine/data/ContentValidator.h"

namespace game {

class LevelController;

void CheckEnemyGear(const LevelController& level, const std::string& file, engine::ValidationReport& report);

}  // namespace game
