#pragma once
// The game's one entry point to advertising. It decides when an interstitial may be shown,
// shows rewarded videos and pays the caller when the video closes, loads and removes the
// banner, and turns the mediation service's callbacks (which may come from an SDK thread)
// into its own events, raised on the main thread one per frame.
//
// A long-lived singleton of the start-up scene (survives scene loads). From any component:
//
//   if (auto* ads = AdvertisingAdapter::Instance()) {
//     ads->OnRewardedAdClosed.Subscribe(this, &MyPanel::OnVideoSkipped);  // no reward
//     ads->ShowRewardedVideo([this] { Pay(); }, ad_placements::GIFT_GET);
//   }
//
// A caller subscribes its no-reward handler to OnRewardedAdClosed before the request and
// removes it inside its reward callback: after a paid-out video only the reward callback
// acts, after an unpaid one only the handler does.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/data/Asset.h"
#include "engine/events/Event.h"
#include "game/ads/CallbackTypes.h"
#include "game/ads/MediationSubscriptions.h"
#include "game/core/GameSettings.h"
#include "game/core/IAdvertisingAdapter.h"

namespace platform {
class AdMediationService;
struct AdError;
}  // namespace platform

namespace game {

class AdvertisingAdapter : public engine::Component, public IAdvertisingAdapter {
  PLIMSETT_COMPONENT(AdvertisingAdapter)

 public:
  static AdvertisingAdapter* Instance() { return _instance.get(); }

  engine::Event<> InterstitialAdOpened;
  engine::Event<> InterstitialAdClosed;
  engine::Event<> OnRewardedAdOpened;
  // Every rewarded video that was shown ends with this, paid out or not.
  engine::Event<> OnRewardedAdClosed;
  engine::Event<> BannerPresented;
  engine::Event<> RewardedVideoAdReward;
  engine::Event<> InterstitialAdShowSucceeded;
  engine::Event<bool> RewardedVideoAvailabilityChanged;
  // The mediation service's error description.
  engine::Event<const std::string&> RewardedVideoAdFail;
  engine::Event<const std::string&> InterstitialAdShowFail;

  // Requests a rewarded video; `callback` runs only if the video pays out, when it closes.
  // With ForceRewardedAds set it runs at once, without a video. Returns false when nothing
  // was requested (no video available): then neither the callback nor OnRewardedAdClosed
  // follows, and the caller goes on by itself.
  bool ShowRewardedVideo(std::function<void()> callback, const std::string& placement);
  bool IsRewardedVideoAvailable() const;
  // An interstitial ("int_win" / "meta_inter") if the skip level and the cool-down allow.
  void ShowInterstitial() override;
  void ShowMetaInterstitial();
  bool IsInterstitialVideoAvailable() const;
  void LoadInterstitial();
  // The standard banner at the bottom of the screen, placement "main_screen".
  void LoadBanner() override;
  void DestroyBanner();
  void SetInterstitialTimer(int seconds) { _interstitialTimer = seconds; }
  int GetInterstitialTimer() const { return _interstitialTimer; }
  // No interstitial before now + `seconds` (the interstitial timer when none is given).
  void StartInterstitialTimer(std::optional<float> seconds = std::nullopt);
  void SetConsent(bool consent);
  void ValidateIntegration();
  // Drops the pending reward callback and its paid-out flag.
  void ResetCallback();

  // Earliest moment for the next interstitial, seconds of real time since the game started
  // (engine::Time::unscaledTime). Starts at the lowest value: the first one is not held back.
  static double TimeNextInterstitialAllowed() { return _timeNextInterstitialAllowed; }
  // Callbacks waiting for the per-frame dispatch.
  static size_t PendingCallbacks();
  bool HasPendingRewardCallback() const { return static_cast<bool>(_actionCallback); }

  // Forgets what a previous run left in the shared state (the game starts).
  static void ResetSharedState();

  void VisitFields(engine::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ShowInterstitialFor(const char* placement);
  void Dispatch(CallbackTypes type);
  void CloseRewarded();
  void Subscribe();
  void Unsubscribe();
  void RaiseFailures();
  const GameSettings& Settings() const;
  static void Enqueue(CallbackTypes type);
  static void ReportFailure(bool rewarded, const platform::AdError& error);

  int _interstitialTimer = 0;  // seconds of cool-down after an interstitial closes
  bool _rewardedResetsInterstitial = false;  // a paid-out video also starts the cool-down
  engine::AssetRef<GameSettings> _gameSettings;  // "gameSettings": levelIndexSkipAds
  bool _successRewardedVideo = false;

  // Counts requests: a handler that asks for a new video while the last one closes keeps it.
  uint64_t _requestCount = 0;
  MediationSubscriptions _subscriptions;

  static inline engine::Ref<AdvertisingAdapter> _instance;
  static inline std::function<void()> _actionCallback;
  static inline double _timeNextInterstitialAllowed = -1e300;
  static inline std::thread::id _mainThread;
};

}  // namespace game
