#include "game/store/StoreItemSettings.h"

#include <fmt/format.h>

namespace game {

void StoreItemSettings::VisitFields(engine::FieldVisitor& v) {
  v("_id", _id);
  v("_sprite", _sprite);
  v("_lockedSprite", _lockedSprite);
  v("_price", _price);
  v("_isLocked", _isLocked);
  v("_canBeSell", _canBeSell);
  v("_videoAdsCount", _videoAdsCount);
}

void StoreItemSettings::OnLoaded(const engine::DataContext& context) {
  // The id is the stem of the item's saved keys: an empty one would collide with every other.
  if (_id.empty()) context.Report("_id", "expected the id of a weapon, got an empty text");
  if (_price < 0) context.Report("_price", fmt::format("expected a price of 0 coins or more, got {}", _price));
  if (_videoAdsCount < 0)
    context.Report("_videoAdsCount", fmt::format("expected 0 (a coin item) or more videos, got {}", _videoAdsCount));
}

PLIMSETT_REGISTER_ASSET(StoreItemSettings)

}  // namespace game
