#pragma once
// The level's enemy groups, handed out one at a time as the player clears them.

#include <vector>

#include "engine/core/Component.h"
#include "game/core/EnemyPack.h"

namespace game {

class PlayerComponent;

class LevelController : public engine::Component {
  PLIMSETT_COMPONENT(LevelController)

 public:
  std::vector<EnemyPack> enemyPacks;  // in the order the player meets them

  // The next pack, its enemies told to activate; null once every pack was handed out.
  const EnemyPack* ActivateNextEnemy();
  int handedOut() const { return _index; }

  void Awake() override;
  void Start() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  engine::Ref<PlayerComponent> _player;
  int _index = 0;  // packs handed out so far
};

}  // namespace game
