#include "game/meta/MetaAdvertising.h"

#include "engine/log/Log.h"
#include "game/ads/AdvertisingAdapter.h"

namespace game::meta_ads {

namespace {
Backend& Current() {
  static Backend backend;
  return backend;
}
}  // namespace

void SetBackend(Backend backend) { Current() = std::move(backend); }
void ResetBackend() { Current() = Backend{}; }

// Without an adapter in the scene (tests of other parts, a broken start-up scene) the requests
// are refused: no reward is ever granted without a video.
bool ShowRewardedVideo(std::function<void()> reward, const std::string& placement) {
  if (Current().showRewardedVideo) return Current().showRewardedVideo(std::move(reward), placement);
  if (auto* ads = AdvertisingAdapter::Instance()) return ads->ShowRewardedVideo(std::move(reward), placement);
  engine::Log::Warning("office: no advertising adapter for the rewarded video '{}'", placement);
  return false;
}

bool IsRewardedVideoAvailable() {
  if (Current().isRewardedVideoAvailable) return Current().isRewardedVideoAvailable();
  auto* ads = AdvertisingAdapter::Instance();
  return ads && ads->IsRewardedVideoAvailable();
}

void ShowMetaInterstitial() {
  if (Current().showMetaInterstitial) {
    Current().showMetaInterstitial();
    return;
  }
  if (auto* ads = AdvertisingAdapter::Instance()) ads->ShowMetaInterstitial();
  else engine::Log::Warning("office: no advertising adapter for the interstitial after the office");
}

}  // namespace game::meta_ads
