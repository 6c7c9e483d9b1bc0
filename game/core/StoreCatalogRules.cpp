/*
 * Filters the catalog's items by their saved lock flags into candidate lists, from which DrawId
 * picks one id. The lists hold the catalog's own pointers, so they are usable only while its items
 * live.
 */
#include "game/core/StoreCatalogRules.h"

#include "engine/core/Random.h"
#include "game/core/Saves.h"

namespace game::store_rules {

namespace {
bool SellableAndLocked(const IItemSettings* item) {
  // The null test has to come first, since both later tests dereference the item.
  return item && item->CanBeSell() && Saves::StoreItem(*item).IsLocked();
}
}  // namespace

std::vector<const IItemSettings*> LockedItemsForSale(const IStoreCatalog& catalog) {
  std::vector<const IItemSettings*> forSale;
  for (const IItemSettings* item : catalog.AllItems())
    if (SellableAndLocked(item) && item->VideoAdsCount() <= 0) forSale.push_back(item);
  return forSale;
}

std::vector<const IItemSettings*> GiftCandidates(const IStoreCatalog& catalog, const std::string& currentGift) {
  std::vector<const IItemSettings*> locked;
  std::vector<const IItemSettings*> others;
  for (const IItemSettings* item : catalog.AllItems()) {
    if (!SellableAndLocked(item)) continue;
    locked.push_back(item);
    if (item->Id() != currentGift) others.push_back(item);
  }
  return others.empty() ? locked : others;
}

std::string DrawId(const std::vector<const IItemSettings*>& candidates) {
  if (candidates.empty()) return "";
  // Relies on Range leaving out its upper bound: three candidates must give 0, 1 or 2, as 3 would
  // read past the end.
  const int pick = engine::Random::Range(0, static_cast<int>(candidates.size()));
  return candidates[static_cast<size_t>(pick)]->Id();
}

}  // namespace game::store_rules
