#pragma once
// Kind of a boss fight; the saved value "BossMode" holds the kind of the next boss level.

#include "engine/data/FieldVisitor.h"

namespace game {

enum class BossMode : int {
  None = 0,
  Scanner = 1,
  Press = 2,
  Hand = 3,
  Weapon = 4,
};

}  // namespace game

PLIMSETT_ENUM_NAMES(game::BossMode, {game::BossMode::None, "None"}, {game::BossMode::Scanner, "Scanner"},
                    {game::BossMode::Press, "Press"}, {game::BossMode::Hand, "Hand"},
                    {game::BossMode::Weapon, "Weapon"})
