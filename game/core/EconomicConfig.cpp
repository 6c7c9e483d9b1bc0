#include "game/core/EconomicConfig.h"

#include <string>
#include <utility>

namespace game {

const EconomicConfig& EconomicConfig::Defaults() {
  static const EconomicConfig defaults;
  return defaults;
}

void EconomicConfig::VisitFields(engine::FieldVisitor& v) {
  v("startLevelCoinsValue", _startLevelCoinsValue);
  v("levelAddCoinsValue", _levelAddCoinsValue);
  v("bossBaseCoinsCount", _bossBaseCoinsCount);
  v("bossAddCoinsValue", _bossAddCoinsValue);
  v("storePrices", _storePrices);
  v("coinsForAdsInStore", _coinsForAdsInStore);
  v("levelCountToGift", _levelCountToGift);
  v("startRewardLevel", _startRewardLevel);
}

void EconomicConfig::OnLoaded(const engine::DataContext& context) {
  // A negative pay-out would take coins from the player for winning.
  const std::pair<const char*, int> amounts[] = {{"startLevelCoinsValue", _startLevelCoinsValue},
                                                 {"levelAddCoinsValue", _levelAddCoinsValue},
                                                 {"bossBaseCoinsCount", _bossBaseCoinsCount},
                                                 {"bossAddCoinsValue", _bossAddCoinsValue},
                                                 {"coinsForAdsInStore", _coinsForAdsInStore}};
  for (const auto& [field, amount] : amounts)
    if (amount < 0) context.Report(field, "expected a coin amount of 0 or more, got " + std::to_string(amount));
  for (size_t i = 0; i < _storePrices.size(); ++i)
    if (_storePrices[i] < 0)
      context.Report("storePrices[" + std::to_string(i) + "]",
                     "expected a price of 0 or more, got " + std::to_string(_storePrices[i]));
  // The store indexes this list; an empty one would leave it nothing to charge.
  if (_storePrices.empty()) context.Report("storePrices", "expected at least one price");
  // Gifts are spaced by this many levels; zero would divide by zero in the gift panels.
  if (_levelCountToGift <= 0) context.Report("levelCountToGift", "expected a level count >= 1");
}

PLIMSETT_REGISTER_ASSET(EconomicConfig)

}  // namespace game
