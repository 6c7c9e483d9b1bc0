#pragma once
// Marks the store's panel object, so that code can find the store by kind.

#include "engine/core/Component.h"

namespace game {

class ShopStartPanel : public engine::Component {
  PLIMSETT_COMPONENT(ShopStartPanel)
};

}  // namespace game
