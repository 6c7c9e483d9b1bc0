/*
 * Looks up an enemy kind's health in a single switch.
 */
#include "game/enemies/EnemyType.h"

namespace game {

int HealthForEnemyType(EnemyType type) {
  switch (type) {
    case EnemyType::Ricochet:
    case EnemyType::DoubleKick: return 1;
    case EnemyType::TripleKick: return 2;
    case EnemyType::Dwarf: return -1;
    case EnemyType::Simple:
    case EnemyType::Throw:
    case EnemyType::RunToPlayer: return 0;
  }
  // Reached only by a value that matches no enumerator.
  return 0;
}

}  // namespace game
