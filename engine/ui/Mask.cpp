/*
 * Registers the two rectangle clippers, Mask and RectMask2D, as components.
 */
#include "engine/ui/Mask.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/ui/RectMask2D.h"

namespace engine::ui {

PLIMSETT_REGISTER_COMPONENT(Mask)
PLIMSETT_REGISTER_COMPONENT(RectMask2D)

}  // namespace engine::ui
