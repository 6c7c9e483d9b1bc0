#pragma once
// Components that only tag objects of the office scene and its tutorial.

#include "engine/core/Component.h"

namespace game {

// The building's lift.
class MetaElevator : public engine::Component {
  PLIMSETT_COMPONENT(MetaElevator)
};
// Where a worker sits.
class MetaWorkPlace : public engine::Component {
  PLIMSETT_COMPONENT(MetaWorkPlace)
};
// The spot of a reward.
class MetaPlaceReward : public engine::Component {
  PLIMSETT_COMPONENT(MetaPlaceReward)
};
// The tutorial's marker over the exit.
class MetaTutorialExit : public engine::Component {
  PLIMSETT_COMPONENT(MetaTutorialExit)
};
// The tutorial's movement hint.
class MetaTutorialMoveUi : public engine::Component {
  PLIMSETT_COMPONENT(MetaTutorialMoveUi)
};

}  // namespace game
