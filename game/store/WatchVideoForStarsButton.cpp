#include "game/store/WatchVideoForStarsButton.h"

#include <string>

#include "engine/data/ComponentRegistry.h"
#include "engine/data/RefField.h"
#include "engine/ui/Text.h"
#include "game/ads/AdPlacements.h"
#include "game/ads/AdvertisingAdapter.h"
#include "game/core/Saves.h"
#include "game/store/StoreEvents.h"

namespace game {

void WatchVideoForStarsButton::VisitFields(engine::FieldVisitor& v) {
  v("_softCurrencyAmount", _softCurrencyAmount);
  v("_text", _text);
}

void WatchVideoForStarsButton::OnEnable() {
  if (engine::ui::Text* text = _text.get()) text->SetText("+" + std::to_string(_softCurrencyAmount));
}

void WatchVideoForStarsButton::OnClicked() {
  StoreEvents::OnShowRewarded().Raise();
  // The layout's video request: the reward comes back to Success.
  AdvertisingAdapter* ads = AdvertisingAdapter::Instance();
  auto success = [self = engine::Ref<WatchVideoForStarsButton>(this)] {
    if (self) self->Success();
  };
  if (!ads) success();
  else ads->ShowRewardedVideo(success, ad_placements::SHOP_GET_COINS);
}

void WatchVideoForStarsButton::Success() {
  Saves::SoftCurrency().Add(_softCurrencyAmount);
  StoreEvents::OnRewardedComplete().Raise();
}

PLIMSETT_REGISTER_COMPONENT(WatchVideoForStarsButton)

}  // namespace game
