/*
 * Registers a marker component that has no data or behaviour.
 */
#include "game/player/PlayerLookDown.h"

#include "engine/data/ComponentRegistry.h"

namespace game {
PLIMSETT_REGISTER_COMPONENT(PlayerLookDown)
}  // namespace game
