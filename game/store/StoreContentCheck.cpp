// Content check of the weapon store against the weapons: every item names a weapon, and every
// weapon that can be the first gift of a new installation (a floppy one) is an item the win
// panel can offer: on the first page, sellable and locked at first. Otherwise a new player's
// gift bar would fill towards a weapon it cannot show.

#include <fmt/format.h>

#include "engine/data/Asset.h"
#include "engine/data/ContentValidator.h"
#include "game/player/WeaponsConfig.h"
#include "game/store/StorePageSettings.h"

namespace game {
namespace {

void CheckStore(engine::ValidationReport& report) {
  std::string error;
  auto pages = std::dynamic_pointer_cast<StorePageSettings>(engine::AssetDatabase::Load(StorePageSettings::ASSET_PATH, error));
  auto weapons = std::dynamic_pointer_cast<WeaponsConfig>(engine::AssetDatabase::Load(WeaponsConfig::ASSET_PATH, error));
  if (!pages || !weapons) return;  // the file pass reports why
  auto fault = [&](const std::string& field, const std::string& message) {
    report.errors.push_back(engine::DataError{StorePageSettings::ASSET_PATH, "", "StorePageSettings", field, message});
  };
  for (size_t p = 0; p < pages->StorePages().size(); ++p) {
    const auto items = pages->StorePages()[p].Items();
    for (size_t i = 0; i < items.size(); ++i)
      if (!weapons->GetById(items[i]->Id()))
        fault(fmt::format("_storePages[{}]._items[{}]", p, i),
              fmt::format("item id \"{}\" names no weapon of {}", items[i]->Id(), WeaponsConfig::ASSET_PATH));
  }
  for (const Weapon& weapon : weapons->weapons) {
    if (weapon.isHard) continue;
    const IItemSettings* item = pages->FindOnFirstPage(weapon.id);
    if (!item || !item->CanBeSell() || !item->IsLocked())
      fault("_storePages[0]._items",
            fmt::format("floppy weapon \"{}\" can be the first gift: it must be a sellable item of the first page "
                        "that starts locked",
                        weapon.id));
  }
}

}  // namespace

PLIMSETT_REGISTER_CONTENT_CHECK("store", CheckStore)

}  // namespace game
