#pragma once
// One group of a level's enemies, met together; a level is an ordered list of them.

#include <vector>

#include "engine/data/RefField.h"
#include "game/enemies/EnemyComponent.h"
#include "game/enemies/EnemyType.h"

namespace game {

struct LevelEnemy {
  engine::Ref<EnemyComponent> enemy;
  EnemyType type = EnemyType::Simple;

  EnemyComponent* Enemy() const { return enemy.get(); }
  EnemyType Type() const { return type; }

  void VisitFields(engine::FieldVisitor& v) {
    v("enemy", enemy);
    v("type", type);
  }
};

struct EnemyPack {
  std::vector<LevelEnemy> enemies;

  const std::vector<LevelEnemy>& Enemies() const { return enemies; }

  void VisitFields(engine::FieldVisitor& v) { v("enemies", enemies); }
};

}  // namespace game
