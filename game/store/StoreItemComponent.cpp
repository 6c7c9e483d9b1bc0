#include "game/store/StoreItemComponent.h"

#include "engine/data/ComponentRegistry.h"
#include "game/core/Saves.h"
#include "game/player/WeaponsConfig.h"

namespace game {

std::string StoreItemComponent::Picture() const {
  const IItemSettings* item = Settings();
  if (!item || item->Sprite().empty()) return {};
  const std::string& sprite = item->Sprite();
  return sprite.rfind("sprite:", 0) == 0 ? sprite : Weapon::SpriteName(sprite);
}

void StoreItemComponent::ChargeForUnlock() {
  if (const IItemSettings* item = Settings()) Saves::SoftCurrency().Add(-item->Price());
}

PLIMSETT_REGISTER_COMPONENT(StoreItemComponent)

}  // namespace game
