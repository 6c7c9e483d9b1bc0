/*
 * Ties the banner area's visibility to the ForceRewardedAds value: Awake subscribes and shows the
 * area, Start applies the current value, and later changes arrive through the same Check.
 */
#include "game/ads/BannerLoader.h"

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/RefField.h"
#include "game/ads/AdvertisingAdapter.h"
#include "game/core/Saves.h"

namespace game {

void BannerLoader::VisitFields(engine::FieldVisitor& v) {
  v("_banner", _banner);
  v("_bannerBackgroundWhite", _bannerBackgroundWhite);
}

void BannerLoader::Awake() {
  _handle = Saves::ForceRewardedAds().OnChanged.Subscribe([this](int value) { Check(value); });
  Show(true);
}

// The subscription reports only changes, so a value that was already set has to be read here.
void BannerLoader::Start() { Check(Saves::ForceRewardedAds().Value()); }

void BannerLoader::OnDestroy() {
  if (_handle) Saves::ForceRewardedAds().OnChanged.Unsubscribe(_handle);
  _handle = {};
}

void BannerLoader::Check(int forceRewardedAds) {
  if (forceRewardedAds != 0) {
    Show(false);
    if (AdvertisingAdapter* ads = AdvertisingAdapter::Instance()) ads->DestroyBanner();
  } else {
    // Brings back only the area; no new banner is requested here.
    Show(true);
  }
}

void BannerLoader::Show(bool show) {
  if (auto* banner = _banner.get()) banner->SetActive(show);
  if (auto* white = _bannerBackgroundWhite.get()) white->SetActive(show);
}

PLIMSETT_REGISTER_COMPONENT(BannerLoader)

}  // namespace game
