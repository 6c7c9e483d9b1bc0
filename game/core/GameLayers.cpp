/*
 * Names the three game layers and switches off zone contact with DEFAULT and between zones,
 * leaving PLAYER and FLYING contacts as they are.
 */
#include "game/core/GameLayers.h"

#include "engine/core/Layers.h"
#include "engine/physics/Physics.h"

namespace game {

void GameLayers::Apply() {
  engine::Layers::SetName(ZONES, "Zones");
  engine::Layers::SetName(PLAYER, "Player");
  engine::Layers::SetName(FLYING, "Flying");
  engine::Physics::IgnoreLayerCollision(ZONES, engine::Layers::DEFAULT, true);
  engine::Physics::IgnoreLayerCollision(ZONES, ZONES, true);
}

}  // namespace game
