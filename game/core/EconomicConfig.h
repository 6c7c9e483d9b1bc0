#pragma once
// Coins, prices and gifts.

#include <vector>

#include "engine/data/Asset.h"

namespace game {

class EconomicConfig : public engine::AssetBase {
  PLIMSETT_ASSET(EconomicConfig)

 public:
  int StartLevelCoinsValue() const { return _startLevelCoinsValue; }
  int LevelAddCoinsValue() const { return _levelAddCoinsValue; }
  int BossBaseCoinsCount() const { return _bossBaseCoinsCount; }
  int BossAddCoinsValue() const { return _bossAddCoinsValue; }
  // Price of the next weapon bought for coins, indexed by Saves::StoreIndex.
  const std::vector<int>& StorePrices() const { return _storePrices; }
  int CoinsForAdsInStore() const { return _coinsForAdsInStore; }
  int LevelCountToGift() const { return _levelCountToGift; }
  int StartRewardLevel() const { return _startRewardLevel; }

  // The values an asset has when it stores none (a panel left without one, a refused file).
  static const EconomicConfig& Defaults();

  void VisitFields(engine::FieldVisitor& v) override;
  void OnLoaded(const engine::DataContext& context) override;

 private:
  int _startLevelCoinsValue = 50;  // coins of a won level at level count 0
  int _levelAddCoinsValue = 6;     // coins added per completed level
  int _bossBaseCoinsCount = 200;
  int _bossAddCoinsValue = 50;
  std::vector<int> _storePrices = {500, 750, 1000, 1250, 1500, 1750, 2000, 2500, 3000};
  int _coinsForAdsInStore = 500;
  int _levelCountToGift = 5;  // levels between two gifts
  int _startRewardLevel = 3;
};

}  // namespace game
