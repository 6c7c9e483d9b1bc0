/*
 * Every reporting, show and banner call becomes one Call in a single list, so a test can check the
 * order across different kinds of call. The two show methods then run the test's hook, if one is
 * set, before they return. CountOf and Last search the list by the method's name.
 */
#pragma once
// A recording publisher's facade for tests: every call is kept in order; a test may script
// what a show does (for example, drive a RecordingAdMediation).

#include <functional>
#include <string>
#include <vector>

#include "platform/ads/PublisherFacade.h"

namespace platform::testing {

class RecordingPublisherFacade final : public PublisherFacade {
 public:
  // Fields that a method does not take keep these defaults, so a LevelStarted entry has an empty
  // placement and success false.
  struct Call {
    std::string name;  // "LevelStarted", "LevelCompleted", "ShowRewardedVideo", ...
    std::string placement;
    int levelNumber = 0;
    bool success = false;
    BannerSize size = BannerSize::Standard;
    BannerPosition position = BannerPosition::Bottom;
  };

  bool initialized = false;
  std::vector<Call> calls;
  std::function<void(const std::string& placement)> onShowRewardedVideo;
  std::function<void(const std::string& placement)> onShowInterstitial;

  // Becomes initialised and raises OnInitialized.
  void CompleteInitialization() {
    // Set before the event is raised, so handlers that ask IsInitialized get true.
    initialized = true;
    _onInitialized.Raise();
  }

  bool IsInitialized() const override { return initialized; }
  void LevelStarted(int levelNumber) override { calls.push_back(MakeCall("LevelStarted", {}, levelNumber, false)); }
  void LevelCompleted(int levelNumber, bool success) override {
    calls.push_back(MakeCall("LevelCompleted", {}, levelNumber, success));
  }
  void ShowRewardedVideo(const std::string& placement) override {
    // Recorded before the hook runs: if the hook calls LevelStarted, the list reads
    // ShowRewardedVideo, then LevelStarted.
    calls.push_back(MakeCall("ShowRewardedVideo", placement));
    if (onShowRewardedVideo) onShowRewardedVideo(placement);
  }
  void ShowInterstitial(const std::string& placement) override {
    calls.push_back(MakeCall("ShowInterstitial", placement));
    if (onShowInterstitial) onShowInterstitial(placement);
  }
  void LoadBanner(BannerSize size, BannerPosition position, const std::string& placement) override {
    Call call = MakeCall("LoadBanner", placement);
    call.size = size;
    call.position = position;
    calls.push_back(call);
  }
  void DestroyBanner() override { calls.push_back(MakeCall("DestroyBanner")); }

  static Call MakeCall(std::string name, std::string placement = {}, int levelNumber = 0, bool success = false) {
    Call call;
    call.name = std::move(name);
    call.placement = std::move(placement);
    call.levelNumber = levelNumber;
    call.success = success;
    return call;
  }

  int CountOf(const std::string& name) const {
    int n = 0;
    for (const auto& c : calls) n += c.name == name ? 1 : 0;
    return n;
  }
  // Walks backwards to the newest call of that name, or returns nullptr. The pointer refers into
  // calls, so the next recorded call may invalidate it; copy what is needed first.
  const Call* Last(const std::string& name) const {
    for (auto it = calls.rbegin(); it != calls.rend(); ++it)
      if (it->name == name) return &*it;
    return nullptr;
  }
};

}  // namespace platform::testing
