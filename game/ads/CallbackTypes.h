#pragma once
// The kinds of ad-mediation news the advertising adapter hands to the main thread, one a frame.
// The values are fixed: they appear in logs and dumps.

#include <cstdint>

namespace game {

enum class CallbackTypes : int32_t {
  RewardedOpened = 0,
  RewardedClosed = 1,
  RewardedEnded = 2,
  RewardedReward = 3,
  RewardedShowFailed = 4,  // never queued: failures are passed on at once
  RewardedAvailable = 5,
  RewardedNotAvailable = 6,
  InterstitialOpened = 7,
  InterstitialClosed = 8,
  InterstitialEnded = 9,
  InterstitialFailed = 10,  // never queued
  BannerPresented = 11,
};

const char* CallbackTypeName(CallbackTypes type);

}  // namespace game
