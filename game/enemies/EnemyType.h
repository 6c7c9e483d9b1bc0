#pragma once
// Kinds of office enemies; the level data names one per enemy, and the set-up gives each kind
// its health, armour and attack (see EnemyFeatureController).

#include "engine/data/FieldVisitor.h"

namespace game {

enum class EnemyType {
  Simple = 0,
  Throw = 1,
  Ricochet = 2,
  DoubleKick = 3,
  TripleKick = 4,
  RunToPlayer = 5,
  Dwarf = 6,
};

// Hits the kind survives before the fatal one; -1 for Dwarf, whose health is left as authored.
int HealthForEnemyType(EnemyType type);

}  // namespace game

PLIMSETT_ENUM_NAMES(game::EnemyType, {game::EnemyType::Simple, "Simple"}, {game::EnemyType::Throw, "Throw"},
                    {game::EnemyType::Ricochet, "Ricochet"}, {game::EnemyType::DoubleKick, "DoubleKick"},
                    {game::EnemyType::TripleKick, "TripleKick"}, {game::EnemyType::RunToPlayer, "RunToPlayer"},
                    {game::EnemyType::Dwarf, "Dwarf"})
