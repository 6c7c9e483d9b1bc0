#pragma once
// Markers: the root of a level template, and a coloured part of a level.

#include "engine/core/Component.h"

namespace game {

class LevelComponent : public engine::Component {
  PLIMSETT_COMPONENT(LevelComponent)
};

class LevelColor : public engine::Component {
  PLIMSETT_COMPONENT(LevelColor)
};

}  // namespace game
