#pragma once
// The store's cell for a weapon: the picture is the weapon's icon from the weapons table, and
// unlocking takes no coins (the random unlock has charged them).

#include "engine/data/Asset.h"
#include "game/player/WeaponsConfig.h"
#include "game/store/StoreItemCell.h"

namespace game {

class WeaponStoreItem : public StoreItemCell {
  PLIMSETT_COMPONENT(WeaponStoreItem)

 public:
  void VisitFields(engine::FieldVisitor& v) override;

 protected:
  std::string Picture() const override;

 private:
  engine::AssetRef<WeaponsConfig> _config;
};

}  // namespace game
