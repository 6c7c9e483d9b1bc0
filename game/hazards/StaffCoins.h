#pragma once
// Marks an office object that holds coins (a tip jar on a desk). It has no behaviour of its
// own: the loose-object physics does the flying.

#include "engine/core/Component.h"

namespace game {

class StaffCoins : public engine::Component {
  PLIMSETT_COMPONENT(StaffCoins)
};

}  // namespace game
