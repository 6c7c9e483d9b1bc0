/*
 * Picks the cell's picture by looking up the item's id in the weapons table.
 */
#include "game/store/WeaponStoreItem.h"

#include "engine/data/ComponentRegistry.h"
#include "game/ui/SpritePaths.h"

namespace game {

void WeaponStoreItem::VisitFields(engine::FieldVisitor& v) {
  v("_config", _config);
  StoreItemCell::VisitFields(v);
}

// Returns an empty string when the table, the item's settings or the weapon is missing.
std::string WeaponStoreItem::Picture() const {
  const Weapon* weapon = _config && Settings() ? _config->GetById(Settings()->Id()) : nullptr;
  return weapon ? SpriteAsset(weapon->frontSprite) : std::string();
}

PLIMSETT_REGISTER_COMPONENT(WeaponStoreItem)

}  // namespace game
