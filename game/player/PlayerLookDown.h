#pragma once
// Marks a place where the camera dips to look down as the player walks through.

#include "engine/core/Component.h"

namespace game {

class PlayerLookDown : public engine::Component {
  PLIMSETT_COMPONENT(PlayerLookDown)
};

}  // namespace game
