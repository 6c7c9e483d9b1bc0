#include "game/core/PlayerComponent.h"

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "game/core/LevelController.h"

namespace game {

void PlayerComponent::Awake() { _levelController = engine::FindObjectOfType<LevelController>(); }

const EnemyPack* PlayerComponent::ActivateNextEnemy() {
  if (!_levelController) _levelController = engine::FindObjectOfType<LevelController>();
  LevelController* level = _levelController.get();
  return level ? level->ActivateNextEnemy() : nullptr;
}

PLIMSETT_REGISTER_COMPONENT(PlayerComponent)

}  // namespace game
