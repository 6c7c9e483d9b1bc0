/*
 * Gives each enemy its kind at start, then hands out the packs in list order. Start() only sets
 * the enemies up; they are told to activate when ActivateNextEnemy() reaches their pack, and
 * _index keeps the place between calls.
 */
#include "game/core/LevelController.h"

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/log/Log.h"
#include "game/core/GameLayers.h"
#include "game/core/PlayerComponent.h"

namespace game {

void LevelController::Awake() {
  GameLayers::Apply();
  _player = engine::FindObjectOfType<PlayerComponent>();
  _index = 0;
}

void LevelController::Start() {
  // Every enemy learns its kind before play starts, so idle poses and armour show at once.
  for (size_t p = 0; p < enemyPacks.size(); ++p) {
    for (size_t e = 0; e < enemyPacks[p].enemies.size(); ++e) {
      const LevelEnemy& le = enemyPacks[p].enemies[e];
      if (EnemyComponent* enemy = le.Enemy()) {
        enemy->Setup(le.type);
      } else {
        engine::Log::Warning("{}: pack {} enemy {} is missing", gameObject()->path(), p, e);
      }
    }
  }
}

const EnemyPack* LevelController::ActivateNextEnemy() {
  if (_index >= static_cast<int>(enemyPacks.size())) return nullptr;
  const EnemyPack& pack = enemyPacks[static_cast<size_t>(_index)];
  // Moves on before the events are raised, so a handler that asks for a pack gets the following
  // one, not this one again.
  ++_index;
  for (const LevelEnemy& le : pack.enemies)
    if (EnemyComponent* enemy = le.Enemy()) enemy->OnActive.Raise(le.type);
  return &pack;
}

void LevelController::VisitFields(engine::FieldVisitor& v) { v("enemyPacks", enemyPacks); }

PLIMSETT_REGISTER_COMPONENT(LevelController)

}  // namespace game
