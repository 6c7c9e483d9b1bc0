#pragma once
// What the ad-mediation service reports. These may be raised from an SDK thread: a handler
// must only queue the news for the main thread (see ThreadSafeQueue) and return.

#include <string>

#include "platform/ThreadSafeEvent.h"
#include "platform/ads/AdError.h"

namespace platform {

struct AdMediationCallbacks {
  ThreadSafeEvent<> OnRewardedVideoOpened;
  ThreadSafeEvent<> OnRewardedVideoClosed;
  // The video played to its end.
  ThreadSafeEvent<> OnRewardedVideoEnded;
  // The viewer earned the reward; carries the placement the video was shown for.
  ThreadSafeEvent<const std::string&> OnRewardedVideoRewarded;
  ThreadSafeEvent<const AdError&> OnRewardedVideoShowFailed;
  ThreadSafeEvent<bool> OnRewardedVideoAvailabilityChanged;

  ThreadSafeEvent<> OnInterstitialOpened;
  ThreadSafeEvent<> OnInterstitialClosed;
  ThreadSafeEvent<> OnInterstitialShowSucceeded;
  ThreadSafeEvent<const AdError&> OnInterstitialShowFailed;
  ThreadSafeEvent<const AdError&> OnInterstitialLoadFailed;

  ThreadSafeEvent<> OnBannerLoaded;
};

}  // namespace platform
