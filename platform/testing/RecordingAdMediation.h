#pragma once
// A recording ad-mediation service for tests: availability is set by the test, calls are
// counted, and the Simulate* calls raise the callbacks a real service would, in its order.

#include <string>
#include <vector>

#include "platform/ads/AdMediationService.h"

namespace platform::testing {

class RecordingAdMediation final : public AdMediationService {
 public:
  bool rewardedAvailable = false;
  bool interstitialReady = false;
  int loadInterstitialCalls = 0;
  int validateIntegrationCalls = 0;
  std::vector<bool> consents;  // every SetConsent, in order

  bool IsRewardedVideoAvailable() const override { return rewardedAvailable; }
  bool IsInterstitialReady() const override { return interstitialReady; }
  void LoadInterstitial() override { ++loadInterstitialCalls; }
  void SetConsent(bool consent) override { consents.push_back(consent); }
  void ValidateIntegration() override { ++validateIntegrationCalls; }

  // Sets availability and reports it.
  void SetRewardedAvailable(bool available) {
    rewardedAvailable = available;
    _callbacks.OnRewardedVideoAvailabilityChanged.Raise(available);
  }
  // Opened, ended, rewarded, closed; the video is used up.
  void SimulateRewardedWatched(const std::string& placement) {
    _callbacks.OnRewardedVideoOpened.Raise();
    SetRewardedAvailable(false);
    _callbacks.OnRewardedVideoEnded.Raise();
    _callbacks.OnRewardedVideoRewarded.Raise(placement);
    _callbacks.OnRewardedVideoClosed.Raise();
  }
  // Opened, closed: no reward.
  void SimulateRewardedClosedEarly() {
    _callbacks.OnRewardedVideoOpened.Raise();
    SetRewardedAvailable(false);
    _callbacks.OnRewardedVideoClosed.Raise();
  }
  void SimulateRewardedShowFailed(const std::string& description) {
    _callbacks.OnRewardedVideoShowFailed.Raise(AdError{AdError::SHOW_FAILED, description});
  }
  void SimulateInterstitialShown() {
    interstitialReady = false;
    _callbacks.OnInterstitialOpened.Raise();
    _callbacks.OnInterstitialShowSucceeded.Raise();
    _callbacks.OnInterstitialClosed.Raise();
  }
  void SimulateInterstitialShowFailed(const std::string& description) {
    _callbacks.OnInterstitialShowFailed.Raise(AdError{AdError::SHOW_FAILED, description});
  }
  void SimulateInterstitialLoadFailed(const std::string& description) {
    _callbacks.OnInterstitialLoadFailed.Raise(AdError{AdError::NO_FILL, description});
  }
  void SimulateBannerLoaded() { _callbacks.OnBannerLoaded.Raise(); }
};

}  // namespace platform::testing
