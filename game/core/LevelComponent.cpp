/*
 * Registers both marker types, which add no fields or behaviour.
 */
#include "game/core/LevelComponent.h"

#include "engine/data/ComponentRegistry.h"

namespace game {
PLIMSETT_REGISTER_COMPONENT(LevelComponent)
PLIMSETT_REGISTER_COMPONENT(LevelColor)
}  // namespace game
