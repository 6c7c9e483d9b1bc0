/*
 * Registers the StaffCoins marker so that it is known as a component.
 */
#include "game/hazards/StaffCoins.h"

#include "engine/data/ComponentRegistry.h"

namespace game {

PLIMSETT_REGISTER_COMPONENT(StaffCoins)

}  // namespace game
