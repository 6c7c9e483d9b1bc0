#include "game/meta/MetaAdvertising.h"

#include "engine/log/Log.h"

namespace game::meta_ads {

namespace {
Backend& Current() {
  static Backend backend;
  return backend;
}
}  // namespace

void SetBackend(Backend backend) { Current() = std::move(backend); }
void ResetBackend() { Current() = Backend{}; }

// Until the game has an advertising adapter that serves rewarded videos and the office's
// interstitial, these requests are refused: no reward is ever granted without a video.
bool ShowRewardedVideo(std::function<void()> reward, const std::string& placement) {
  if (Current().showRewardedVideo) return Current().showRewardedVideo(std::move(reward), placement);
  engine::Log::Warning("office: no rewarded video for '{}' in this build", placement);
  return false;
}

bool IsRewardedVideoAvailable() {
  if (Current().isRewardedVideoAvailable) return Current().isRewardedVideoAvailable();
  return false;
}

void ShowMetaInterstitial() {
  if (Current().showMetaInterstitial) {
    Current().showMetaInterstitial();
    return;
  }
  engine::Log::Info("office: no interstitial after the office in this build");
}

}  // namespace game::meta_ads
