#pragma once
// The desktop stand-in for the ad-mediation service. It "plays" ads as a full-screen overlay
// with a countdown and a close button, and reports opened / ended / rewarded / closed like a
// real service. Fill, load latency, reward, early close and failure come from AdSettings.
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

#include "engine/ui/UiDrawList.h"
#include "platform/ads/AdMediationService.h"
#include "platform/ads/AdOverlay.h"
#include "platform/ads/AdSettings.h"
#include "platform/ads/PublisherFacade.h"

namespace platform {

class SdkCallbackThread;

class DesktopAdMediation final : public AdMediationService {
 public:
  // Draw order of the ad screens among overlays: above every game canvas.
  static constexpr int OVERLAY_SORT_ORDER = 30000;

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

  // The viewer presses the close button.
  bool CloseAd() { return _overlay.Close(); }
  const AdOverlay& overlay() const { return _overlay; }
  const AdSettings& settings() const { return _options.settings; }
  bool isBannerShown() const { return _banner.state == LoadState::Loaded; }
  std::optional<bool> consent() const { return _consent; }
  // The thread callbacks arrive on; the main thread's id when they are delivered directly.
  std::thread::id callbackThreadId() const;
  // What was drawn this frame (for the renderer and for tests).
  const engine::UiDrawList& drawList() const { return _drawList; }
  // Fills drawList() for the current state (done every frame by SubmitOverlays).
  void BuildDrawList();

  void OnInput() override;
  void Update(float unscaledDeltaTime) override;
  void SubmitOverlays() override;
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
  engine::UiDrawList _drawList;
  std::vector<std::string> _history;  // what happened, in order, for --dump-state
};

}  // namespace platform
