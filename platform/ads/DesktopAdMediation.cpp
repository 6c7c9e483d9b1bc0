/*
 * Simulates an ad service from settings: three load slots count down in Update, a finished load
 * either fills or fails, and the show methods hand a filled slot to the one shared overlay. The
 * overlay's ended, reward and closed events come back to the OnOverlay handlers, which write the
 * history and raise the public callbacks through Deliver, on the spot or on a worker thread.
 * Closing a rewarded video starts loading the next one, while interstitials and banners load on
 * request. SyncScreens derives the visible objects from this state, so change the state first and
 * call it afterwards.
 */
#include "platform/ads/DesktopAdMediation.h"

#include <nlohmann/json.hpp>

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "platform/ads/AdBanner.h"
#include "platform/ads/AdScreen.h"
#include "platform/ads/AdScreenLook.h"
#include "platform/ads/SdkCallbackThread.h"

namespace platform {

namespace {
constexpr size_t MAX_HISTORY = 200;  // entries kept for --dump-state
}  // namespace

DesktopAdMediation::DesktopAdMediation(Options options) : _options(std::move(options)) {
  // Without a latency the pointer stays null, and that null is what Deliver, callbackThreadId and
  // OnFrameEnd test to choose direct delivery.
  if (_options.settings.loadLatency > 0.0) _callbackThread = std::make_unique<SdkCallbackThread>();
  _overlay.OnEnded().Subscribe(this, &DesktopAdMediation::OnOverlayEnded);
  _overlay.OnReward().Subscribe(this, &DesktopAdMediation::OnOverlayReward);
  _overlay.OnClosed().Subscribe(this, &DesktopAdMediation::OnOverlayClosed);
  // Mediation services fetch a rewarded video as soon as they start.
  StartLoad(_rewarded);
  engine::Log::Info("desktop ads: fill {}, load latency {} s, reward {}, close early {}, fail {}",
                    _options.settings.fill, _options.settings.loadLatency, _options.settings.reward,
                    _options.settings.closeEarly, _options.settings.fail);
}

DesktopAdMediation::~DesktopAdMediation() {
  // Callbacks still on their way are delivered before the callback lists go away.
  _callbackThread.reset();
  // Off the screen with the service (their objects are destroyed at the end of the frame).
  _screen.reset();
  _bannerView.reset();
}

// With a worker the closure runs later, so callers capture the error, placement or flag by value
// rather than by reference. Without one, subscriber code runs inside this call and may call back
// in, so the state it could ask about has to be up to date beforehand.
template <class F>
void DesktopAdMediation::Deliver(F&& raise) {
  if (_callbackThread) {
    _callbackThread->Post(std::forward<F>(raise));
  } else {
    raise();
  }
}

std::thread::id DesktopAdMediation::callbackThreadId() const {
  return _callbackThread ? _callbackThread->threadId() : std::this_thread::get_id();
}

// These atomics mirror the Loaded state of the slots, so a callback on the worker thread can ask
// for availability without reading a slot that the main thread is changing.
bool DesktopAdMediation::IsRewardedVideoAvailable() const { return _rewardedAvailable.load(); }
bool DesktopAdMediation::IsInterstitialReady() const { return _interstitialReady.load(); }

void DesktopAdMediation::LoadInterstitial() {
  if (_interstitial.state != LoadState::Empty) return;  // loading or ready already
  StartLoad(_interstitial);
}

void DesktopAdMediation::SetConsent(bool consent) {
  _consent = consent;
  engine::Log::Info("desktop ads: consent {}", consent ? "given" : "refused");
}

void DesktopAdMediation::ValidateIntegration() {
  engine::Log::Info(
      "desktop ads: integration check: desktop mediation, settings {}, consent {}, rewarded {}, interstitial {}",
      _options.settings.ToJson().dump(), _consent ? (*_consent ? "given" : "refused") : "not set",
      IsRewardedVideoAvailable() ? "available" : "not available", IsInterstitialReady() ? "ready" : "not ready");
}

// The checks run in a fixed order, so with an ad on screen the answer is ALREADY_SHOWING even if
// nothing is loaded. A refused show returns before the slot is touched, so a loaded video stays
// available for the next attempt.
void DesktopAdMediation::ShowRewardedVideo(const std::string& placement) {
  auto fail = [this, &placement](int code, std::string text) {
    // The history entry is built first because the next statement moves the text into the error.
    Record("rewarded " + placement + ": show failed: " + text);
    Deliver([this, error = AdError{code, std::move(text)}] { _callbacks.OnRewardedVideoShowFailed.Raise(error); });
  };
  if (_overlay.isVisible()) return fail(AdError::ALREADY_SHOWING, "another ad is on screen");
  if (_options.settings.fail) return fail(AdError::SHOW_FAILED, "the video could not be played (fail is set)");
  if (_rewarded.state != LoadState::Loaded) return fail(AdError::NOT_READY, "no rewarded video is loaded");

  // A loaded video is spent by one show. The slot stays Empty while the ad plays, and
  // OnOverlayClosed starts the next load.
  _rewarded = Slot{};
  _rewardedAvailable = false;
  // Set before the overlay starts, because the overlay handlers name their history entries and the
  // reward by it.
  _showingPlacement = placement;
  _overlay.Show(AdKind::Rewarded, placement, _options.settings.duration, _options.settings.reward);
  SyncScreens();
  Record("rewarded " + placement + ": opened");
  Deliver([this] { _callbacks.OnRewardedVideoOpened.Raise(); });
  // Comes after the opened callback, so subscribers hear that the ad opened before they hear that
  // no further video is available.
  ReportRewardedAvailability(false);
}

void DesktopAdMediation::ShowInterstitial(const std::string& placement) {
  auto fail = [this, &placement](int code, std::string text) {
    Record("interstitial " + placement + ": show failed: " + text);
    Deliver([this, error = AdError{code, std::move(text)}] { _callbacks.OnInterstitialShowFailed.Raise(error); });
  };
  if (_overlay.isVisible()) return fail(AdError::ALREADY_SHOWING, "another ad is on screen");
  if (_options.settings.fail) return fail(AdError::SHOW_FAILED, "the interstitial could not be played (fail is set)");
  if (_interstitial.state != LoadState::Loaded) return fail(AdError::NOT_READY, "no interstitial is loaded");

  // Emptying the slot at once lets LoadInterstitial start the next load while this ad is still on
  // screen; it would return early for a slot that is still Loaded.
  _interstitial = Slot{};
  _interstitialReady = false;
  _showingPlacement = placement;
  _overlay.Show(AdKind::Interstitial, placement, _options.settings.duration, false);
  SyncScreens();
  Record("interstitial " + placement + ": opened");
  // Both events go in one closure, so they arrive in this order with no other posted callback
  // between them.
  Deliver([this] {
    _callbacks.OnInterstitialOpened.Raise();
    _callbacks.OnInterstitialShowSucceeded.Raise();
  });
}

// A call during a load changes only the banner's details and lets the countdown run on. With a
// banner already loaded there is no new load, and so no second OnBannerLoaded.
void DesktopAdMediation::LoadBanner(BannerSize size, BannerPosition position, const std::string& placement) {
  _banner.size = size;
  _banner.position = position;
  _banner.placement = placement;
  if (_banner.state == LoadState::Empty) StartLoad(_banner);
  SyncScreens();  // a banner on screen moves to the new place
}

void DesktopAdMediation::DestroyBanner() {
  if (_banner.state != LoadState::Empty) Record("banner " + _banner.placement + ": destroyed");
  // Also cancels a load in progress: Update advances only Loading slots, so the completion never
  // comes.
  _banner.state = LoadState::Empty;
  _banner.remaining = 0.0;
  SyncScreens();
}

// Only arms the countdown; completion is left to Update, even with zero latency. With a latency of
// 0.5 s and frames of 0.2 s, about 0.3 and 0.1 s remain after two frames, and the third completes
// the load.
void DesktopAdMediation::StartLoad(Slot& slot) {
  slot.state = LoadState::Loading;
  slot.remaining = _options.settings.loadLatency;
}

void DesktopAdMediation::CompleteRewardedLoad() {
  if (_options.settings.fill) {
    _rewarded.state = LoadState::Loaded;
    // Set before the report, so a subscriber that asks IsRewardedVideoAvailable from its handler
    // gets true.
    _rewardedAvailable = true;
    ReportRewardedAvailability(true);
  } else {
    _rewarded.state = LoadState::Empty;
    Record("rewarded: load: no fill");
    ReportRewardedAvailability(false);
  }
}

// A filled load raises no callback and shows only through IsInterstitialReady; a failed one is
// reported.
void DesktopAdMediation::CompleteInterstitialLoad() {
  if (_options.settings.fill) {
    _interstitial.state = LoadState::Loaded;
    _interstitialReady = true;
    return;
  }
  _interstitial.state = LoadState::Empty;
  Record("interstitial: load failed: no fill");
  Deliver([this] { _callbacks.OnInterstitialLoadFailed.Raise(AdError{AdError::NO_FILL, "no fill"}); });
}

void DesktopAdMediation::CompleteBannerLoad() {
  if (_options.settings.fill) {
    _banner.state = LoadState::Loaded;
    // Has to follow the change to Loaded, the only state in which SyncScreens builds a banner.
    SyncScreens();
    Record("banner " + _banner.placement + ": loaded");
    Deliver([this] { _callbacks.OnBannerLoaded.Raise(); });
    return;
  }
  _banner.state = LoadState::Empty;
  Record("banner " + _banner.placement + ": no fill");
  engine::Log::Info("desktop ads: banner '{}' not loaded: no fill", _banner.placement);
}

void DesktopAdMediation::ReportRewardedAvailability(bool available) {
  // An unset optional equals neither true nor false, so the first report goes out whatever its
  // value. After that only changes pass: a no-fill load following a show is silent, because the
  // show has already reported false.
  if (_reportedAvailability == available) return;
  _reportedAvailability = available;
  Deliver([this, available] { _callbacks.OnRewardedVideoAvailabilityChanged.Raise(available); });
}

void DesktopAdMediation::OnOverlayEnded() {
  // The interstitial has no ended callback, so its end goes unrecorded and only its closing is
  // reported.
  if (_overlay.kind() != AdKind::Rewarded) return;
  Record("rewarded " + _showingPlacement + ": ended");
  Deliver([this] { _callbacks.OnRewardedVideoEnded.Raise(); });
}

void DesktopAdMediation::OnOverlayReward() {
  Record("rewarded " + _showingPlacement + ": reward");
  // The placement is copied because OnOverlayClosed clears the member, possibly before the worker
  // gets to this closure.
  Deliver([this, placement = _showingPlacement] { _callbacks.OnRewardedVideoRewarded.Raise(placement); });
}

void DesktopAdMediation::OnOverlayClosed(bool watchedToEnd) {
  const bool rewarded = _overlay.kind() == AdKind::Rewarded;
  Record((rewarded ? "rewarded " : "interstitial ") + _showingPlacement +
         (watchedToEnd ? ": closed" : ": closed early"));
  if (rewarded) {
    Deliver([this] { _callbacks.OnRewardedVideoClosed.Raise(); });
    // The next load starts whether the video was watched to the end or closed early.
    StartLoad(_rewarded);  // the next video
  } else {
    Deliver([this] { _callbacks.OnInterstitialClosed.Raise(); });
  }
  _showingPlacement.clear();
  SyncScreens();
}

bool DesktopAdMediation::autoClose() const {
  // An explicit setting wins in both directions; only when it is unset does a headless run close
  // its ads by itself.
  return _options.settings.autoClose.value_or(_options.headless);
}

void DesktopAdMediation::SyncScreens() {
  // Nothing is built or destroyed while no world can take it (game objects may call in from
  // OnDestroy while the engine shuts down); a new engine gets the screens on its first frame.
  const bool engineRuns = ad_look::WorldAvailable();
  if (!_overlay.isVisible() || !engineRuns) {
    // Also reached when the ad is still playing but the world has gone; the overlay keeps its
    // state, so a later call can build the screen again.
    _screen.reset();
  } else if (!_screen || !_screen->isAlive()) {
    _screen = std::make_unique<AdScreen>(_overlay, OVERLAY_SORT_ORDER, [this] { CloseAd(); });
  } else {
    _screen->Refresh();
  }

  const bool bannerShown = _banner.state == LoadState::Loaded && engineRuns;
  // A banner is not moved in place. When its position or placement differs, the old view is
  // dropped here and the next block builds a new one in the same call.
  if (!bannerShown ||
      (_bannerView && (_bannerView->position() != _banner.position || _bannerView->placement() != _banner.placement))) {
    _bannerView.reset();
  }
  if (bannerShown && (!_bannerView || !_bannerView->isAlive())) {
    _bannerView = std::make_unique<AdBanner>(_banner.size, _banner.position, _banner.placement, BANNER_SORT_ORDER);
  } else if (_bannerView) {
    _bannerView->Refresh();
  }
}

void DesktopAdMediation::OnInput() {
  // The close button is pressed through the UI (AdScreen); Escape (the back key) closes too.
  if (_overlay.isVisible() && engine::Input::GetKeyDown(engine::KeyCode::Escape)) _overlay.Close();
}

void DesktopAdMediation::Update(float unscaledDeltaTime) {
  // Zero or negative time counts as no time, so a countdown never runs backwards.
  const double dt = unscaledDeltaTime > 0 ? unscaledDeltaTime : 0.0;
  // Gives true once per load, since each completion method takes the slot out of Loading.
  auto advance = [dt](Slot& slot) {
    if (slot.state != LoadState::Loading) return false;
    slot.remaining -= dt;
    return slot.remaining <= 0.0;
  };
  if (advance(_rewarded)) CompleteRewardedLoad();
  if (advance(_interstitial)) CompleteInterstitialLoad();
  if (advance(_banner)) CompleteBannerLoad();

  if (_overlay.isVisible()) {
    // Closes on the step that would reach the halfway point. For a 30 s ad and a 0.5 s frame that
    // is when 15.5 s remain, as 15.5 - 0.5 <= 15. The overlay is closed instead of advanced in
    // that frame.
    if (_options.settings.closeEarly && _overlay.state() == AdOverlay::State::Playing &&
        _overlay.remainingSeconds() - dt <= _overlay.durationSeconds() * 0.5) {
      _overlay.Close();
    } else {
      _overlay.Update(dt);
      // Checked right after the advance, so an ad that finishes in this frame can also close in
      // it.
      if (_overlay.state() == AdOverlay::State::Finished && autoClose()) _overlay.Close();
    }
  }
  // Before the UI lays out and draws this frame (after LateUpdate).
  SyncScreens();
}

void DesktopAdMediation::OnFrameEnd() {
  // Blocks the main thread until the queue is empty, so an ad callback must not itself wait for
  // the main thread.
  if (_callbackThread && _options.deterministic) _callbackThread->WaitIdle();
}

void DesktopAdMediation::Record(std::string entry) {
  engine::Log::Info("desktop ads: {}", entry);
  // Both lists drop their oldest entry together, so index i names the same event in each;
  // DumpState pairs them by that index.
  if (_history.size() >= MAX_HISTORY) {
    _history.erase(_history.begin());
    _historyTimes.erase(_historyTimes.begin());
  }
  _history.push_back(std::move(entry));
  _historyTimes.push_back(engine::Time::unscaledTime());
}

void DesktopAdMediation::DumpState(nlohmann::json& out) const {
  out["ads"] = {{"settings", _options.settings.ToJson()},     {"rewardedAvailable", IsRewardedVideoAvailable()},
                {"interstitialReady", IsInterstitialReady()}, {"bannerShown", isBannerShown()},
                {"adOnScreen", _overlay.isVisible()},         {"history", _history}};
  // The same entries with the moment each happened (seconds of real time since start), so a
  // dump shows how far apart the ads were.
  nlohmann::json timeline = nlohmann::json::array();
  for (size_t i = 0; i < _history.size(); ++i) timeline.push_back({{"time", _historyTimes[i]}, {"entry", _history[i]}});
  // Added last, because the assignment to "ads" above replaces the whole object.
  out["ads"]["timeline"] = std::move(timeline);
}

}  // namespace platform
