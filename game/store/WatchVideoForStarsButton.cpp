/*
 * Uses one amount for both the promise and the payment: the label shows it with a plus sign when
 * the button is enabled, and Success adds it to the soft currency when the video pays out.
 */
#include "game/store/WatchVideoForStarsButton.h"

#include <string>

#include "engine/data/ComponentRegistry.h"
#include "engine/data/RefField.h"
#include "engine/ui/Text.h"
#include "game/ads/AdPlacements.h"
#include "game/core/Saves.h"
#include "game/store/StoreEvents.h"
#include "game/store/StoreRewardedVideo.h"

namespace game {

void WatchVideoForStarsButton::VisitFields(engine::FieldVisitor& v) {
  v("_softCurrencyAmount", _softCurrencyAmount);
  v("_text", _text);
}

void WatchVideoForStarsButton::OnEnable() {
  if (engine::ui::Text* text = _text.get()) text->SetText("+" + std::to_string(_softCurrencyAmount));
}

void WatchVideoForStarsButton::OnClicked() {
  // The layout's video request: the reward comes back to Success.
  RequestStoreVideo(ad_placements::SHOP_GET_COINS, [self = engine::Ref<WatchVideoForStarsButton>(this)] {
    // The button may be gone when the payout arrives, so the reference is checked first.
    if (self) self->Success();
  });
}

void WatchVideoForStarsButton::Success() {
  Saves::SoftCurrency().Add(_softCurrencyAmount);
  // Raised after the balance has changed, so listeners that read it find the new amount.
  StoreEvents::OnRewardedComplete().Raise();
}

PLIMSETT_REGISTER_COMPONENT(WatchVideoForStarsButton)

}  // namespace game
