#pragma once
// The store's coins-for-a-video button: shows "+N" (coinsForAdsInStore of the economy
// settings) and, after a rewarded video that paid out, adds those coins, which fly into the
// coin counter.
// With the debug switch ForceRewardedAds, or without advertising, it pays at once.

#include "engine/core/Object.h"
#include "engine/data/Asset.h"
#include "game/core/EconomicConfig.h"
#include "game/ui/OwnButtonClick.h"

namespace engine::ui {
class Text;
}

namespace game {

class AddCurrencyButton : public OwnButtonClick {
  PLIMSETT_COMPONENT(AddCurrencyButton)

 public:
  void OnClicked();
  void Success();

  void VisitFields(engine::FieldVisitor& v) override;
  void OnEnable() override;

 protected:
  void OnButtonClick() override { OnClicked(); }

 private:
  int Amount() const { return _economicConfig ? _economicConfig->CoinsForAdsInStore() : 0; }

  engine::Ref<engine::ui::Text> _amount;
  engine::Ref<engine::GameObject> _fxCoin;  // coins flying to the counter when shown
  engine::AssetRef<EconomicConfig> _economicConfig;
};

}  // namespace game
