#pragma once
// Plays a hit effect object (its particle systems) at a point of the world.

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace game {

void PlayHitEffectAt(engine::GameObject& effect, const engine::Vec3& point);

}  // namespace game
