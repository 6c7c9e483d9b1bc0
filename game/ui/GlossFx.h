#pragma once
// Marker of a button's shine effect; the win panel finds it by kind.

#include "engine/core/Component.h"

namespace game {

class GlossFx : public engine::Component {
  PLIMSETT_COMPONENT(GlossFx)
};

}  // namespace game
