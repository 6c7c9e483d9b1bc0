/*
 * Looks up a weapon's coin price by purchase index, either the saved one or one the caller gives.
 */
#include "game/store/StorePrice.h"

#include <algorithm>

#include "game/core/EconomicConfig.h"
#include "game/core/Saves.h"

namespace game {

std::optional<int> StorePriceAt(const EconomicConfig& economy, int storeIndex) {
  const auto& prices = economy.StorePrices();
  if (prices.empty()) return std::nullopt;
  const int last = static_cast<int>(prices.size()) - 1;
  // With prices 100, 200, 300, index 1 gives 200, index 7 gives 300 and -1 gives 100.
  return prices[static_cast<size_t>(std::clamp(storeIndex, 0, last))];
}

std::optional<int> CurrentStorePrice(const EconomicConfig& economy) {
  return StorePriceAt(economy, Saves::StoreIndex().Value());
}

}  // namespace game
