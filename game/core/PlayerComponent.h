#pragma once
// The player's character as the level sees it: the link to the level's enemy groups.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class LevelController;
struct EnemyPack;

class PlayerComponent : public engine::Component {
  PLIMSETT_COMPONENT(PlayerComponent)

 public:
  // The level's next enemy group, or null when none is left (or the scene has no level).
  const EnemyPack* ActivateNextEnemy();

  void Awake() override;

 private:
  engine::Ref<LevelController> _levelController;
};

}  // namespace game
