#pragma once
// Marker of the movement tutorial overlay of the start screen; found by kind.

#include "engine/core/Component.h"

namespace game {

class MoveTutorial : public engine::Component {
  PLIMSETT_COMPONENT(MoveTutorial)
};

}  // namespace game
