#pragma once
// The store's shared rules over its pages and the saved lock flags: which locked items are for
// sale and which can become an end-of-level gift.

#include <string>
#include <vector>

#include "game/core/IItemSettings.h"
#include "game/core/IStoreCatalog.h"

namespace game {

namespace store_rules {

// Items of every page, in page then item order, that may be sold (CanBeSell), whose saved
// lock flag is set and that are not video items: what coins can unlock and what the start-up
// gift draw picks from.
std::vector<const IItemSettings*> LockedItemsForSale(const IStoreCatalog& catalog);

// Sellable, still locked items other than `currentGift`; when there is none, the sellable
// locked items including it (the last locked item is drawn again). Video items count.
std::vector<const IItemSettings*> GiftCandidates(const IStoreCatalog& catalog, const std::string& currentGift);

// The id of a candidate drawn uniformly with the engine's random generator, or "" for none.
std::string DrawId(const std::vector<const IItemSettings*>& candidates);

}  // namespace store_rules
}  // namespace game
