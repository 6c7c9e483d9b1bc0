#pragma once
// The desktop stand-in for the ad-mediation service. It "plays" ads as a full-screen ad drawn
// with the UI toolkit (AdScreen: a countdown and a close button) and shows banners as a strip
// (AdBanner), and reports opened / ended / rewarded / closed like a real service. Fill,
// load latency, reward, early close and failure come from AdSettings. The screens exist only
// while an engine runs; without one the ads still play and report, unseen.
//
// Loads take `loadLatency` seconds of unscaled time. With a latency set, every callback is
// delivered from a worker thread, as SDKs do; in deterministic runs that thread is joined at
// the end of each frame, so the callbacks of a frame are in before the next frame starts.

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads/AdMediationService.h"
#include "platform/ads/AdOverlay.h"
#include "platform/ads/AdSettings.h"
#include "platform/ads/PublisherFacade.h"

namespace platform {

class AdBanner;
class AdScreen;
class SdkCallbackThread;

class DesktopAdMediation final : public AdMediationService {
 public:
  // Canvas sorting order of the full-screen ad: above every game canvas. The banner is
  // drawn just below it.
  static constexpr int OVERLAY_SORT_ORDER = 30000;
  static constexpr int BANNER_SORT_ORDER = OVERLAY_SORT_ORDER - 1;

  struct Options {
    AdSettings settings;
    bool headless = true;       // no one to press buttons: closes on its own unless told otherwise
    bool deterministic = true;  // join the callback thread at the end of every frame
  };

  explicit DesktopAdMediation(Options options);
  ~DesktopAdMediation() override;

  bool IsRewardedVideoAvailable() const override;
  bool IsInterstitialReady() const override;
  void LoadInterstitial() override;
  void SetConsent(bool consent) override;
  void ValidateIntegration() override;

  // What the desktop publisher's facade asks for.
  void ShowRewardedVideo(const std::string& placement);
  void ShowInterstitial(const std::string& placement);
  void LoadBanner(BannerSize size, BannerPosition position, const std::string& placement);
  void DestroyBanner();

  // The viewer closes the ad (its close button, Escape).
  bool CloseAd() { return _overlay.Close(); }
  const AdOverlay& overlay() const { return _overlay; }
  const AdSettings& settings() const { return _options.settings; }
  bool isBannerShown() const { return _banner.state == LoadState::Loaded; }
  std::optional<bool> consent() const { return _consent; }
  // The thread callbacks arrive on; the main thread's id when they are delivered directly.
  std::thread::id callbackThreadId() const;
  // The full-screen ad and the banner on the screen now; null when none is shown (or no
  // engine runs).
  const AdScreen* screen() const { return _screen.get(); }
  const AdBanner* banner() const { return _bannerView.get(); }

  void OnInput() override;
  void Update(float unscaledDeltaTime) override;
  void OnFrameEnd() override;
  void DumpState(nlohmann::json& out) const override;

 private:
  enum class LoadState { Empty, Loading, Loaded };
  struct Slot {
    LoadState state = LoadState::Empty;
    double remaining = 0.0;  // seconds of unscaled time until the load completes
  };
  struct BannerSlot : Slot {
    BannerSize size = BannerSize::Standard;
    BannerPosition position = BannerPosition::Bottom;
    std::string placement;
  };

  void StartLoad(Slot& slot);
  void CompleteRewardedLoad();
  void CompleteInterstitialLoad();
  void CompleteBannerLoad();
  void ReportRewardedAvailability(bool available);
  void OnOverlayEnded();
  void OnOverlayReward();
  void OnOverlayClosed(bool watchedToEnd);
  bool autoClose() const;
  // Builds, updates or removes the ad screen and the banner to match what is shown.
  void SyncScreens();
  // Runs a callback now (no latency) or hands it to the callback thread.
  template <class F>
  void Deliver(F&& raise);
  void Record(std::string entry);

  Options _options;
  AdOverlay _overlay;
  Slot _rewarded;
  Slot _interstitial;
  BannerSlot _banner;
  std::atomic<bool> _rewardedAvailable{false};
  std::atomic<bool> _interstitialReady{false};
  std::optional<bool> _reportedAvailability;  // last availability told to subscribers
  std::optional<bool> _consent;
  std::string _showingPlacement;
  std::unique_ptr<SdkCallbackThread> _callbackThread;  // only with a load latency
  std::unique_ptr<AdScreen> _screen;
  std::unique_ptr<AdBanner> _bannerView;
  std::vector<std::string> _history;  // what happened, in order, for --dump-state
  std::vector<double> _historyTimes;  // when each entry happened, seconds of real time
};

}  // namespace platform
