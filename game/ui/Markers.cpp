/*
 * Registers two marker components that have no behaviour of their own.
 */
#include "engine/data/ComponentRegistry.h"
#include "game/ui/GlossFx.h"
#include "game/ui/MoveTutorial.h"

namespace game {

PLIMSETT_REGISTER_COMPONENT(MoveTutorial)
PLIMSETT_REGISTER_COMPONENT(GlossFx)

}  // namespace game
