#pragma once
// A generic store cell: the picture is the item's own, and unlocking charges the item's price
// to the coin balance (with no check that the balance covers it: the generic open button only
// offers items the balance covers). The game's weapon store uses WeaponStoreItem.

#include "game/store/StoreItemCell.h"

namespace game {

class StoreItemComponent : public StoreItemCell {
  PLIMSETT_COMPONENT(StoreItemComponent)

 protected:
  std::string Picture() const override;
  void ChargeForUnlock() override;
};

}  // namespace game
