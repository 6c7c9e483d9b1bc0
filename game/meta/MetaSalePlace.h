#pragma once
// Inside a place's buy view: hands the price to the view's price tag.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class MetaPlacePrice;
struct MetaPlaceItem;

class MetaSalePlace : public engine::Component {
  PLIMSETT_COMPONENT(MetaSalePlace)

 public:
  void Init(const MetaPlaceItem& config);

 private:
  engine::Ref<MetaPlacePrice> _price;
};

}  // namespace game
