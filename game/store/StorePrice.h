#pragma once
// The price of the next weapon bought for coins: the n-th purchase costs the n-th entry of
// the economy settings' price list (Saves::StoreIndex counts them). Past the end of the list
// every further weapon costs the last entry.

#include <optional>

namespace game {

class EconomicConfig;

// Empty when the list is empty (nothing can be bought for coins then).
std::optional<int> CurrentStorePrice(const EconomicConfig& economy);
std::optional<int> StorePriceAt(const EconomicConfig& economy, int storeIndex);

}  // namespace game
