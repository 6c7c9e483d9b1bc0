/*
 * Links the player to the level's enemy packs and to its own movement, both looked up in Awake().
 */
#include "game/core/PlayerComponent.h"

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "game/core/IDwarfStop.h"
#include "game/core/LevelController.h"

namespace game {

void PlayerComponent::Awake() {
  _levelController = engine::FindObjectOfType<LevelController>();
  // The interface is not a Component, so the result is cast across to be held in a Ref;
  // OnDwarfShot() casts it back.
  _playerMovement = dynamic_cast<engine::Component*>(gameObject()->GetComponentInChildren<IDwarfStop>(true));
}

engine::Vec3 PlayerComponent::OnDwarfShot(EnemyComponent* enemyDwarf) {
  if (auto* movement = dynamic_cast<IDwarfStop*>(_playerMovement.get())) movement->StopForDwarf(enemyDwarf);
  return transform()->position();
}

const EnemyPack* PlayerComponent::ActivateNextEnemy() {
  // Looks again if Awake() found no controller.
  if (!_levelController) _levelController = engine::FindObjectOfType<LevelController>();
  LevelController* level = _levelController.get();
  return level ? level->ActivateNextEnemy() : nullptr;
}

PLIMSETT_REGISTER_COMPONENT(PlayerComponent)

}  // namespace game
