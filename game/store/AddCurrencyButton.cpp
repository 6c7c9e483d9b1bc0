#include "game/store/AddCurrencyButton.h"

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/RefField.h"
#include "engine/ui/Text.h"
#include "game/ads/AdPlacements.h"
#include "game/ads/AdvertisingAdapter.h"
#include "game/core/Saves.h"
#include "game/store/StoreEvents.h"
#include "game/store/StoreRewardedVideo.h"

namespace game {

void AddCurrencyButton::VisitFields(engine::FieldVisitor& v) {
  v("_amount", _amount);
  v("_fxCoin", _fxCoin);
  v("_economicConfig", _economicConfig);
}

void AddCurrencyButton::OnEnable() {
  if (engine::ui::Text* text = _amount.get()) text->SetText("+" + std::to_string(Amount()));
  if (engine::GameObject* fx = _fxCoin.get()) {
    fx->SetActive(false);
    fx->transform()->SetParent(transform(), /*keepWorldPose=*/false);
  }
}

void AddCurrencyButton::OnClicked() {
  AdvertisingAdapter* ads = AdvertisingAdapter::Instance();
  if (!ads || Saves::ForceRewardedAds().Value() != 0) {
    Success();
    return;
  }
  RequestStoreVideo(ad_placements::SHOP_GET_COINS, [self = engine::Ref<AddCurrencyButton>(this)] {
    if (self) self->Success();
  });
}

void AddCurrencyButton::Success() {
  Saves::SoftCurrency().Add(Amount());
  StoreEvents::OnRewardedComplete().Raise();
  engine::GameObject* fx = _fxCoin.get();
  if (!fx) return;
  // Under the button's parent it keeps playing where it is shown, whatever the button does.
  if (engine::Transform* parent = transform()->parent()) fx->transform()->SetParent(parent, /*keepWorldPose=*/true);
  fx->SetActive(false);  // a second reward while the first still flies starts a new flight
  fx->SetActive(true);
}

PLIMSETT_REGISTER_COMPONENT(AddCurrencyButton)

}  // namespace game
