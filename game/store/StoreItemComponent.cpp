/*
 * Takes the generic cell's picture and unlock charge from its item settings; without settings the
 * picture name is empty and nothing is charged.
 */
#include "game/store/StoreItemComponent.h"

#include "engine/data/ComponentRegistry.h"
#include "game/core/Saves.h"
#include "game/ui/SpritePaths.h"

namespace game {

std::string StoreItemComponent::Picture() const {
  const IItemSettings* item = Settings();
  if (!item || item->Sprite().empty()) return {};
  return SpriteAsset(item->Sprite());
}

void StoreItemComponent::ChargeForUnlock() {
  // A price of 50 is added as -50.
  if (const IItemSettings* item = Settings()) Saves::SoftCurrency().Add(-item->Price());
}

PLIMSETT_REGISTER_COMPONENT(StoreItemComponent)

}  // namespace game
