/*
 * Registers the tag components by name; they carry no fields or behaviour of their own.
 */
#include "engine/data/ComponentRegistry.h"
#include "game/meta/MetaMarkers.h"

namespace game {

PLIMSETT_REGISTER_COMPONENT(MetaElevator)
PLIMSETT_REGISTER_COMPONENT(MetaWorkPlace)
PLIMSETT_REGISTER_COMPONENT(MetaPlaceReward)
PLIMSETT_REGISTER_COMPONENT(MetaTutorialExit)
PLIMSETT_REGISTER_COMPONENT(MetaTutorialMoveUi)

}  // namespace game
