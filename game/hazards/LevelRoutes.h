#pragma once
// Content check of the way through a level: every enemy can be reached on the navigation mesh,
// from the player's start or from where the player lands after breaking through a glass
// floor. A storey below is reached only through a glass floor on the player's way towards its
// first enemy (the mesh above leads as close to it as it can, over the glass); once down, the player never has to go back up, and no way to an
// enemy above crosses a glass floor (the player would drop through it early).

#include <string>

#include "engine/data/ContentValidator.h"

namespace engine {
class Scene;
}

namespace game {

class LevelController;
class PlayerComponent;

void CheckLevelRoutes(const engine::Scene& scene, const LevelController& level, const PlayerComponent& player,
                      const std::string& file, engine::ValidationReport& report);

}  // namespace game
