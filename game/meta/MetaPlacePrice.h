#pragma once
// The price tag of a place's buy and no-money views: writes the price as plain decimal
// digits into the first text label below it (a 3D text mesh, or a UI text).

#include "engine/core/Component.h"

namespace game {

class MetaPlacePrice : public engine::Component {
  PLIMSETT_COMPONENT(MetaPlacePrice)

 public:
  void Init(int configPriceToOpen);
};

}  // namespace game
