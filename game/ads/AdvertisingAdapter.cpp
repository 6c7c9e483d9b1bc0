/*
 * Stands between the game and the ad mediation service: it shows rewarded videos, interstitials
 * and the banner, and turns the service's callbacks into events on the main thread. Callbacks may
 * arrive on SDK threads, so they go into shared queues that Update empties; the live instance
 * alone subscribes and dispatches. ShowRewardedVideo stores the caller's callback, a reward event
 * marks it as earned, and the close event pays it. Interstitials pass a level check, a readiness
 * check and a cool-down that starts again when one closes.
 */
#include "game/ads/AdvertisingAdapter.h"


#include "engine/core/EngineSystem.h"
#include "engine/core/Singleton.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "game/ads/AdPlacements.h"
#include "game/core/Saves.h"
#include "platform/Services.h"
#include "platform/ThreadSafeQueue.h"
#include "platform/ads/AdMediationService.h"
#include "platform/ads/PublisherFacade.h"

namespace game {

// ---- shared state ----------------------------------------------------------------------

namespace {

// Lies below any real clock value, so the first interstitial of a run meets no cool-down.
constexpr double LOWEST_TIME = -1e300;

struct PendingFailure {
  bool rewarded = false;
  std::string description;
};

// Filled from any thread by the mediation service's callbacks, emptied on the main thread.
platform::ThreadSafeQueue<CallbackTypes>& CallbacksToDispatch() {
  // A function-local static is built on first use, so the queue exists however early a callback or
  // system reaches for it.
  static platform::ThreadSafeQueue<CallbackTypes> queue;
  return queue;
}
// Failures reported from an SDK thread wait here for the next frame: game handlers run on
// the main thread only.
platform::ThreadSafeQueue<PendingFailure>& FailuresFromOtherThreads() {
  static platform::ThreadSafeQueue<PendingFailure> queue;
  return queue;
}

// Each engine run is a new start of the game: the cool-down and the queues begin empty.
class AdvertisingStateLifetime final : public engine::EngineSystem {
 public:
  AdvertisingStateLifetime() { AdvertisingAdapter::ResetSharedState(); }
  ~AdvertisingStateLifetime() override { AdvertisingAdapter::ResetSharedState(); }
  const char* SystemName() const override { return "AdvertisingState"; }
};

}  // namespace

PLIMSETT_REGISTER_SYSTEM(AdvertisingStateLifetime, 61)

const char* CallbackTypeName(CallbackTypes type) {
  switch (type) {
    case CallbackTypes::RewardedOpened: return "RewardedOpened";
    case CallbackTypes::RewardedClosed: return "RewardedClosed";
    case CallbackTypes::RewardedEnded: return "RewardedEnded";
    case CallbackTypes::RewardedReward: return "RewardedReward";
    case CallbackTypes::RewardedShowFailed: return "RewardedShowFailed";
    case CallbackTypes::RewardedAvailable: return "RewardedAvailable";
    case CallbackTypes::RewardedNotAvailable: return "RewardedNotAvailable";
    case CallbackTypes::InterstitialOpened: return "InterstitialOpened";
    case CallbackTypes::InterstitialClosed: return "InterstitialClosed";
    case CallbackTypes::InterstitialEnded: return "InterstitialEnded";
    case CallbackTypes::InterstitialFailed: return "InterstitialFailed";
    case CallbackTypes::BannerPresented: return "BannerPresented";
  }
  return "?";
}

void AdvertisingAdapter::ResetSharedState() {
  // A reference into the last run's world must not survive into the next one.
  _instance.Reset();
  CallbacksToDispatch().Clear();
  FailuresFromOtherThreads().Clear();
  _actionCallback = nullptr;
  _timeNextInterstitialAllowed = LOWEST_TIME;
}

size_t AdvertisingAdapter::PendingCallbacks() { return CallbacksToDispatch().size(); }

void AdvertisingAdapter::Enqueue(CallbackTypes type) { CallbacksToDispatch().Push(type); }

void AdvertisingAdapter::ReportFailure(bool rewarded, const platform::AdError& error) {
  // On the main thread the failure is raised at once, ahead of callbacks still queued; from
  // another thread only the text is copied and RaiseFailures delivers it.
  if (std::this_thread::get_id() != _mainThread) {
    FailuresFromOtherThreads().Push(PendingFailure{rewarded, error.description});
    return;
  }
  AdvertisingAdapter* self = Instance();
  if (!self) return;
  if (rewarded) {
    // The show did not happen: no close will follow, and the reward is not owed.
    self->ResetCallback();
    self->RewardedVideoAdFail.Raise(error.description);
  } else {
    self->InterstitialAdShowFail.Raise(error.description);
  }
}

// ---- lifecycle -------------------------------------------------------------------------

void AdvertisingAdapter::VisitFields(engine::FieldVisitor& v) {
  v("_interstitialTimer", _interstitialTimer);
  v("_rewardedResetsInterstitial", _rewardedResetsInterstitial);
  v("gameSettings", _gameSettings);
}

void AdvertisingAdapter::Awake() {
  // A duplicate stops here, and the Instance() checks in Start and Update keep it idle.
  if (!engine::SingletonAwake(this, _instance)) return;
  _mainThread = std::this_thread::get_id();
}

void AdvertisingAdapter::Start() {
  if (Instance() != this) return;
  // Only one adapter may subscribe: with two, one closed video would be queued twice.
  Subscribe();
}

void AdvertisingAdapter::OnDestroy() {
  Unsubscribe();
  // A duplicate being destroyed must not clear the reference to the live adapter.
  if (Instance() == this) _instance.Reset();
}

void AdvertisingAdapter::Subscribe() {
  platform::AdMediationCallbacks& c = _subscriptions.Begin();
  // Each handler only queues the news (it may run on an SDK thread) and never touches this
  // component: a handler left behind by a replaced service stays harmless.
  auto queue = [this](auto& event, CallbackTypes type) {
    _subscriptions.Add(event, [type](auto&&...) { Enqueue(type); });
  };
  queue(c.OnRewardedVideoOpened, CallbackTypes::RewardedOpened);
  queue(c.OnRewardedVideoClosed, CallbackTypes::RewardedClosed);
  queue(c.OnRewardedVideoEnded, CallbackTypes::RewardedEnded);
  queue(c.OnRewardedVideoRewarded, CallbackTypes::RewardedReward);
  queue(c.OnInterstitialOpened, CallbackTypes::InterstitialOpened);
  queue(c.OnInterstitialClosed, CallbackTypes::InterstitialClosed);
  queue(c.OnInterstitialShowSucceeded, CallbackTypes::InterstitialEnded);
  queue(c.OnBannerLoaded, CallbackTypes::BannerPresented);
  _subscriptions.Add(c.OnRewardedVideoAvailabilityChanged, [](bool available) {
    // The queue carries only a type, so the flag is folded into two values and unfolded again in
    // Dispatch.
    Enqueue(available ? CallbackTypes::RewardedAvailable : CallbackTypes::RewardedNotAvailable);
  });
  auto fail = [this](auto& event, bool rewarded) {
    _subscriptions.Add(event, [rewarded](const platform::AdError& error) { ReportFailure(rewarded, error); });
  };
  fail(c.OnRewardedVideoShowFailed, true);
  fail(c.OnInterstitialShowFailed, false);
  // A failed load reaches listeners through the same event as a failed show.
  fail(c.OnInterstitialLoadFailed, false);
}

void AdvertisingAdapter::Unsubscribe() { _subscriptions.Clear(); }

// ---- per-frame dispatch ----------------------------------------------------------------

void AdvertisingAdapter::Update() {
  if (Instance() != this) return;
  RaiseFailures();
  // One callback per frame, after all waiting failures: opened, reward and closed queued together
  // take three frames to play out.
  if (auto type = CallbacksToDispatch().TryPop()) Dispatch(*type);
}

void AdvertisingAdapter::RaiseFailures() {
  while (auto failure = FailuresFromOtherThreads().TryPop()) {
    if (failure->rewarded) {
      ResetCallback();
      RewardedVideoAdFail.Raise(failure->description);
    } else {
      InterstitialAdShowFail.Raise(failure->description);
    }
  }
}

void AdvertisingAdapter::Dispatch(CallbackTypes type) {
  switch (type) {
    case CallbackTypes::RewardedOpened: OnRewardedAdOpened.Raise(); break;
    case CallbackTypes::RewardedClosed: CloseRewarded(); break;
    case CallbackTypes::RewardedEnded: break;
    case CallbackTypes::RewardedReward:
      // Only marks the reward as earned; the caller's callback waits for CloseRewarded, and a
      // close without this mark skips it.
      _successRewardedVideo = true;
      RewardedVideoAdReward.Raise();
      break;
    case CallbackTypes::RewardedShowFailed: _actionCallback = nullptr; break;
    case CallbackTypes::RewardedAvailable: RewardedVideoAvailabilityChanged.Raise(true); break;
    case CallbackTypes::RewardedNotAvailable: RewardedVideoAvailabilityChanged.Raise(false); break;
    case CallbackTypes::InterstitialOpened: InterstitialAdOpened.Raise(); break;
    case CallbackTypes::InterstitialClosed:
      // The pause is counted from the close, not the show, and starts before listeners run, so an
      // interstitial they ask for at once is held back.
      StartInterstitialTimer();
      InterstitialAdClosed.Raise();
      LoadInterstitial();
      break;
    case CallbackTypes::InterstitialEnded: InterstitialAdShowSucceeded.Raise(); break;
    case CallbackTypes::InterstitialFailed: break;
    case CallbackTypes::BannerPresented: BannerPresented.Raise(); break;
  }
}

void AdvertisingAdapter::CloseRewarded() {
  // Callers rely on this order: the reward callback first (it unsubscribes the caller's
  // no-reward handler), then the close event, then the pending request is forgotten.
  const uint64_t request = _requestCount;
  if (_successRewardedVideo) {
    if (_rewardedResetsInterstitial) StartInterstitialTimer();
    // Called through a copy, because a new ShowRewardedVideo inside it clears _actionCallback
    // while the function is still running.
    if (auto callback = _actionCallback) callback();
  }
  OnRewardedAdClosed.Raise();
  if (_requestCount == request) ResetCallback();
}

// ---- rewarded videos -------------------------------------------------------------------

bool AdvertisingAdapter::ShowRewardedVideo(std::function<void()> callback, const std::string& placement) {
  // With the setting at 1 the reward is paid at once: this call shows no ad and leads to no open
  // or close event.
  if (Saves::ForceRewardedAds().Value() == 1) {
    if (callback) callback();
    return true;
  }
  // Done before the availability check, so even a refused request forgets the earlier callback and
  // any reward mark left from an earlier show.
  ResetCallback();
  if (!IsRewardedVideoAvailable()) {
    engine::Log::Info("Rewarded video not available");
    return false;
  }
  // Stored before the publisher call, since a failure reported during that call on this thread
  // must find the callback and clear it.
  _actionCallback = std::move(callback);
  ++_requestCount;
  platform::Services::Publisher().ShowRewardedVideo(placement.empty() ? ad_placements::UNKNOWN : placement);
  return true;
}

bool AdvertisingAdapter::IsRewardedVideoAvailable() const { return platform::Services::Ads().IsRewardedVideoAvailable(); }

void AdvertisingAdapter::ResetCallback() {
  _actionCallback = nullptr;
  _successRewardedVideo = false;
}

// ---- interstitials ---------------------------------------------------------------------

const GameSettings& AdvertisingAdapter::Settings() const {
  return _gameSettings ? *_gameSettings : GameSettings::Defaults();
}

void AdvertisingAdapter::ShowInterstitial() { ShowInterstitialFor(ad_placements::INTERSTITIAL_WIN); }

void AdvertisingAdapter::ShowMetaInterstitial() { ShowInterstitialFor(ad_placements::META_INTER); }

void AdvertisingAdapter::ShowInterstitialFor(const char* placement) {
  if (Saves::ForceRewardedAds().Value() == 1) return;
  // With a limit of 5, a saved value of 4 ends here with no ad and no load; from 5 on the request
  // proceeds.
  if (Saves::LevelComplete().Value() < Settings().LevelIndexSkipAds()) return;
  if (!IsInterstitialVideoAvailable()) {
    LoadInterstitial();
    return;
  }
  // Unscaled time keeps the cool-down running while the game is paused or slowed.
  if (engine::Time::unscaledTime() > _timeNextInterstitialAllowed)
    platform::Services::Publisher().ShowInterstitial(placement);
}

bool AdvertisingAdapter::IsInterstitialVideoAvailable() const { return platform::Services::Ads().IsInterstitialReady(); }

void AdvertisingAdapter::LoadInterstitial() { platform::Services::Ads().LoadInterstitial(); }

void AdvertisingAdapter::StartInterstitialTimer(std::optional<float> seconds) {
  // An interstitial closed at 100 s with a timer of 30 allows the next one after 130 s. A given
  // number of seconds replaces the timer, and the new deadline replaces the old even if it is
  // earlier.
  _timeNextInterstitialAllowed =
      engine::Time::unscaledTime() + (seconds ? static_cast<double>(*seconds) : static_cast<double>(_interstitialTimer));
}

// ---- banner and service pass-throughs --------------------------------------------------

void AdvertisingAdapter::LoadBanner() {
  // Advertising switched off for debugging keeps the banner away too.
  if (Saves::ForceRewardedAds().Value() != 0) {
    engine::Log::Info("advertising: banner not requested (ForceRewardedAds is set)");
    return;
  }
  platform::Services::Publisher().LoadBanner(platform::BannerSize::Standard, platform::BannerPosition::Bottom,
                                             ad_placements::MAIN_SCREEN);
}

void AdvertisingAdapter::DestroyBanner() { platform::Services::Publisher().DestroyBanner(); }

void AdvertisingAdapter::SetConsent(bool consent) { platform::Services::Ads().SetConsent(consent); }

void AdvertisingAdapter::ValidateIntegration() { platform::Services::Ads().ValidateIntegration(); }

PLIMSETT_REGISTER_COMPONENT(AdvertisingAdapter)

}  // namespace game
