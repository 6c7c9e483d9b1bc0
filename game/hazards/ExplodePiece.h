#pragma once
// Marks one prepared piece of an object that shatters (ExplosedStaff): inactive and without
// physics until the break.

#include "engine/core/Component.h"

namespace game {

class ExplodePiece : public engine::Component {
  PLIMSETT_COMPONENT(ExplodePiece)
};

}  // namespace game
