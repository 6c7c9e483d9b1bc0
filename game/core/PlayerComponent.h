#pragma once
// The player's character as the level sees it: the link to the level's enemy groups.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace game {

class EnemyComponent;
class IDwarfStop;
class LevelController;
struct EnemyPack;

class PlayerComponent : public engine::Component {
  PLIMSETT_COMPONENT(PlayerComponent)

 public:
  // The level's next enemy group, or null when none is left (or the scene has no level).
  const EnemyPack* ActivateNextEnemy();
  // A cannon dwarf leaps at the player: the character stops for it. Returns the character's
  // position (world), where the dwarf aims.
  engine::Vec3 OnDwarfShot(EnemyComponent* enemyDwarf);

  void Awake() override;

 private:
  engine::Ref<LevelController> _levelController;
  engine::Ref<engine::Component> _playerMovement;  // the character's IDwarfStop
};

}  // namespace game
