#include "game/core/EconomicConfig.h"

namespace game {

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
  // The store indexes this list; an empty one would leave it nothing to charge.
  if (_storePrices.empty()) context.Report("storePrices", "expected at least one price");
  // Gifts are spaced by this many levels; zero would divide by zero in the gift panels.
  if (_levelCountToGift <= 0) context.Report("levelCountToGift", "expected a level count >= 1");
}

PLIMSETT_REGISTER_ASSET(EconomicConfig)

}  // namespace game
