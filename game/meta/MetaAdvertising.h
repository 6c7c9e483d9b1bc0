#pragma once
// The office's requests to the advertising adapter: rewarded videos for a place or the reward
// chest, and the interstitial after leaving. Every office component asks through here, so
// the office depends on one narrow surface of the adapter, and tests can stand in for it.

#include <functional>
#include <string>

namespace game::meta_ads {

// Requests a rewarded video; `reward` runs only if the video pays out. False when no video
// could be requested (none available): the caller goes on by itself.
bool ShowRewardedVideo(std::function<void()> reward, const std::string& placement);
bool IsRewardedVideoAvailable();
// The interstitial after the office ("meta_inter"), if the adapter's rules allow one.
void ShowMetaInterstitial();

// How the requests are served instead of by the adapter; tests install a recording one. An
// empty member falls back to the adapter.
struct Backend {
  std::function<bool(std::function<void()>, const std::string&)> showRewardedVideo;
  std::function<bool()> isRewardedVideoAvailable;
  std::function<void()> showMetaInterstitial;
};
void SetBackend(Backend backend);
void ResetBackend();

}  // namespace game::meta_ads
