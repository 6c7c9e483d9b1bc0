/*
 * Passes the opening price on to the price tag found among its children, and does nothing if there
 * is none.
 */
#include "engine/data/ComponentRegistry.h"
#include "game/meta/MetaSalePlace.h"

#include "engine/core/GameObject.h"
#include "game/meta/MetaPlaceItem.h"
#include "game/meta/MetaPlacePrice.h"

namespace game {

void MetaSalePlace::Init(const MetaPlaceItem& config) {
  _price = GetComponentInChildren<MetaPlacePrice>(true);
  if (_price) _price->Init(config.priceToOpen);
}

PLIMSETT_REGISTER_COMPONENT(MetaSalePlace)

}  // namespace game
