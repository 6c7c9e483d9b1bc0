// Registration of the store's marker components (they have no code of their own).

#include "engine/data/ComponentRegistry.h"
#include "game/store/ShopStartPanel.h"

namespace game {

PLIMSETT_REGISTER_COMPONENT(ShopStartPanel)

}  // namespace game
