/*
 * Drives the desktop ad simulation through whole frames and checks which callbacks it raises, in
 * what order and from which thread. Each test installs the services with settings given as
 * overrides or as a JSON file, asks for ads through the publisher or the mediation service, and
 * moves time on with Tick. CallbackRecorder turns mediation events into short strings in a queue,
 * and a drain returns what arrived since the previous one. Tick counts rest on 60 frames a second,
 * so they must change together with the durations and latencies in the overrides.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/time/Time.h"
#include "platform/DesktopServices.h"
#include "platform/Services.h"
#include "platform/ThreadSafeQueue.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "platform/ads/AdBanner.h"
#include "platform/ads/AdScreen.h"
#include "platform/ads/DesktopAdMediation.h"
#include "platform/ads/PublisherFacade.h"
#include "tests/support/EngineFixture.h"

namespace {

using platform::Services;

// Subscribes to every mediation callback the way the game's adapter does: each handler only
// queues what happened (with the thread it came from); the test drains the queue on the
// main thread.
class CallbackRecorder {
 public:
  struct Entry {
    std::string what;
    std::thread::id thread;
  };

  explicit CallbackRecorder(platform::AdMediationCallbacks& c) {
    Add(c.OnRewardedVideoOpened, [this] { Push("opened"); });
    Add(c.OnRewardedVideoClosed, [this] { Push("closed"); });
    Add(c.OnRewardedVideoEnded, [this] { Push("ended"); });
    Add(c.OnRewardedVideoRewarded, [this](const std::string& placement) { Push("reward:" + placement); });
    Add(c.OnRewardedVideoShowFailed, [this](const platform::AdError& e) { Push("failed:" + std::to_string(e.code)); });
    Add(c.OnRewardedVideoAvailabilityChanged, [this](bool available) { Push(available ? "available" : "unavailable"); });
    Add(c.OnInterstitialOpened, [this] { Push("interstitial opened"); });
    Add(c.OnInterstitialClosed, [this] { Push("interstitial closed"); });
    Add(c.OnInterstitialShowSucceeded, [this] { Push("interstitial shown"); });
    Add(c.OnInterstitialShowFailed,
        [this](const platform::AdError& e) { Push("interstitial failed:" + std::to_string(e.code)); });
    Add(c.OnInterstitialLoadFailed,
        [this](const platform::AdError& e) { Push("interstitial load failed:" + std::to_string(e.code)); });
    Add(c.OnBannerLoaded, [this] { Push("banner loaded"); });
  }
  // Runs before the members are destroyed, so no handler is left that could push into a dead
  // queue. The events are held by reference, so the mediation must still exist here.
  ~CallbackRecorder() {
    for (auto& unsubscribe : _unsubscribe) unsubscribe();
  }

  std::vector<Entry> DrainEntries() {
    std::vector<Entry> out;
    while (auto e = _queue.TryPop()) out.push_back(std::move(*e));
    return out;
  }
  std::vector<std::string> Drain() {
    std::vector<std::string> out;
    for (auto& e : DrainEntries()) out.push_back(e.what);
    return out;
  }

 private:
  template <class... A, class F>
  void Add(platform::ThreadSafeEvent<A...>& event, F handler) {
    // Subscribe returns a handle that only this event understands, so the closure keeps both
    // together. That lets events with different argument types share one list of plain functions.
    const auto handle = event.Subscribe(handler);
    _unsubscribe.push_back([&event, handle] { event.Unsubscribe(handle); });
  }
  // Runs inside the handler, so the thread id stored is that of the thread raising the event, not
  // of the one that drains the queue later.
  void Push(std::string what) { _queue.Push({std::move(what), std::this_thread::get_id()}); }

  std::vector<std::function<void()>> _unsubscribe;
  platform::ThreadSafeQueue<Entry> _queue;
};

class DesktopAdsTest : public testing_support::EngineTest {
 protected:
  void TearDown() override {
    // The recorder goes first because its destructor unsubscribes from the events of the ad
    // service, which is reset on the next line. The time scale is restored because one test sets
    // it to 0, and a stopped clock would carry over to later tests.
    _recorder.reset();
    Services::Reset();
    engine::Time::SetTimeScale(1.0f);
    EngineTest::TearDown();
  }

  // Installs the desktop services as the executable does, with `--ad` overrides.
  void Install(std::vector<std::string> overrides, const std::string& adsJson = {}) {
    // The file is written before the services are installed, so its settings are there to be read.
    // An empty string means no file at all, not an empty one.
    if (!adsJson.empty()) std::ofstream(dataDir() + "/ads.json") << adsJson;
    auto options = platform::DesktopServicesOptions::FromApplication();
    options.adOverrides = std::move(overrides);
    ASSERT_TRUE(platform::DesktopServices::Install(options));
    _recorder = std::make_unique<CallbackRecorder>(Services::Ads().callbacks());
  }
  // The cast is on a reference, so it throws std::bad_cast if another mediation is installed
  // instead of returning null.
  platform::DesktopAdMediation& desktop() { return dynamic_cast<platform::DesktopAdMediation&>(Services::Ads()); }
  CallbackRecorder& recorder() { return *_recorder; }

  // Presses and releases the pointer on the close button, where the viewer sees it: in the
  // top-right corner of the screen.
  void ClickCloseButton() {
    // A failed ASSERT leaves only this helper, and the calling test goes on with its next line.
    ASSERT_NE(desktop().screen(), nullptr);
    const engine::Vec2 at = desktop().screen()->closeButton()->rectTransform()->worldCenter();
    // World coordinates have y growing upwards here, so the top-right corner means large values of
    // both x and y.
    EXPECT_GT(at.x, engine::Screen::width() * 0.75f);
    EXPECT_GT(at.y, engine::Screen::height() * 0.85f);
    engine::Input::InjectPointerDown(at);
    engine::Input::InjectPointerUp(at);
    Tick(2);
  }

 private:
  std::unique_ptr<CallbackRecorder> _recorder;
};

TEST_F(DesktopAdsTest, RewardedWatchedToTheEndReportsOpenedRewardClosed) {
  Install({"duration=1"});
  Tick();
  EXPECT_TRUE(Services::Ads().IsRewardedVideoAvailable());
  EXPECT_EQ(recorder().Drain(), (std::vector<std::string>{"available"}));

  Services::Publisher().ShowRewardedVideo("gift_get");
  EXPECT_TRUE(desktop().overlay().isVisible());
  EXPECT_FALSE(Services::Ads().IsRewardedVideoAvailable());
  // 70 frames are about 1.17 s, enough to pass the 1 s countdown and let the ad close by itself.
  Tick(70);
  EXPECT_FALSE(desktop().overlay().isVisible());
  // Opening uses up the loaded video, hence unavailable right after opened. The reward comes
  // between ended and closed, and the final available belongs to the next video.
  EXPECT_EQ(recorder().Drain(), (std::vector<std::string>{"opened", "unavailable", "ended", "reward:gift_get",
                                                          "closed", "available"}));
}

TEST_F(DesktopAdsTest, ClosedEarlyReportsOpenedClosedAndNoReward) {
  Install({"duration=2", "closeEarly=true"});
  Tick();
  recorder().Drain();
  Services::Publisher().ShowRewardedVideo("shop_get_coins");
  // 200 frames are about 3.3 s, well past the full 2 s, so a reward that came late would also be
  // caught.
  Tick(200);
  EXPECT_EQ(recorder().Drain(), (std::vector<std::string>{"opened", "unavailable", "closed", "available"}));
}

TEST_F(DesktopAdsTest, TheCloseButtonClosesEarlyWithoutRewardAndAfterTheEndWithIt) {
  Install({"duration=1", "autoClose=false"});
  Tick();
  recorder().Drain();

  Services::Publisher().ShowRewardedVideo("open_meta_place");
  Tick(30);  // half the countdown
  ClickCloseButton();
  EXPECT_FALSE(desktop().overlay().isVisible());
  EXPECT_EQ(desktop().screen(), nullptr);
  EXPECT_EQ(recorder().Drain(), (std::vector<std::string>{"opened", "unavailable", "closed", "available"}));

  Services::Publisher().ShowRewardedVideo("meta_bonus_chest");
  // 90 frames are 1.5 s. With autoClose=false the ad stays in the Finished state after its 1 s,
  // and the reward is still given once the button is clicked.
  Tick(90);  // over: waits for the viewer
  EXPECT_EQ(desktop().overlay().state(), platform::AdOverlay::State::Finished);
  ClickCloseButton();
  EXPECT_EQ(recorder().Drain(), (std::vector<std::string>{"opened", "unavailable", "ended", "reward:meta_bonus_chest",
                                                          "closed", "available"}));
}

TEST_F(DesktopAdsTest, TheCountdownRunsInUnscaledTime) {
  Install({"duration=1"});
  Tick();
  recorder().Drain();
  // With a scale of 0, a countdown in scaled time would never advance and the ad would stay open.
  engine::Time::SetTimeScale(0.0f);
  Services::Publisher().ShowRewardedVideo("gift_get");
  Tick(70);
  EXPECT_FALSE(desktop().overlay().isVisible());
  const auto events = recorder().Drain();
  EXPECT_NE(std::find(events.begin(), events.end(), "reward:gift_get"), events.end());
}

TEST_F(DesktopAdsTest, NoFillReportsAvailabilityFalseAndFailsEveryRequest) {
  Install({}, R"({"fill": false})");
  Tick(3);
  EXPECT_FALSE(Services::Ads().IsRewardedVideoAvailable());
  Services::Publisher().ShowRewardedVideo("gift_get");
  Services::Ads().LoadInterstitial();
  Services::Publisher().LoadBanner(platform::BannerSize::Standard, platform::BannerPosition::Bottom, "main_screen");
  Tick(3);
  EXPECT_FALSE(desktop().overlay().isVisible());
  EXPECT_FALSE(desktop().isBannerShown());
  // The banner request leaves no entry because the recorder listens only for a loaded banner. The
  // rewarded show fails with code 2, and the interstitial already fails at loading, with code 1.
  EXPECT_EQ(recorder().Drain(), (std::vector<std::string>{"unavailable", "failed:2", "interstitial load failed:1"}));
}

TEST_F(DesktopAdsTest, FailureSettingFailsShowsWithoutOpening) {
  Install({"fail=true"});
  Tick();
  EXPECT_TRUE(Services::Ads().IsRewardedVideoAvailable());
  // Loading succeeds even with fail=true. Without it the interstitial show would fail with code 2
  // for want of a loaded ad, and not with code 3 from the setting.
  Services::Ads().LoadInterstitial();
  Tick();
  recorder().Drain();
  Services::Publisher().ShowRewardedVideo("gift_get");
  Services::Publisher().ShowInterstitial("int_win");
  Tick();
  EXPECT_FALSE(desktop().overlay().isVisible());
  EXPECT_EQ(recorder().Drain(), (std::vector<std::string>{"failed:3", "interstitial failed:3"}));
}

TEST_F(DesktopAdsTest, InterstitialLoadsOnRequestAndIsUsedUpByAShow) {
  Install({"duration=0.5"});
  Tick();
  recorder().Drain();
  EXPECT_FALSE(Services::Ads().IsInterstitialReady());
  // Nothing is loaded yet, so this show fails with code 2 and does not start a load itself.
  Services::Publisher().ShowInterstitial("int_win");
  Services::Ads().LoadInterstitial();
  Tick();
  EXPECT_TRUE(Services::Ads().IsInterstitialReady());
  Services::Publisher().ShowInterstitial("meta_inter");
  EXPECT_FALSE(Services::Ads().IsInterstitialReady());
  // 40 frames are about 0.67 s, longer than the 0.5 s ad.
  Tick(40);
  EXPECT_EQ(recorder().Drain(), (std::vector<std::string>{"interstitial failed:2", "interstitial opened",
                                                          "interstitial shown", "interstitial closed"}));
}

TEST_F(DesktopAdsTest, BannerIsShownOnceLoadedUntilDestroyed) {
  Install({"loadLatency=0.1"});
  // The latency of 0.1 s is 6 frames, so 8 are enough for the first rewarded video to load, and
  // its event is then drained away. The banner below takes the same time: absent after 1 frame,
  // shown after 9.
  Tick(8);
  recorder().Drain();
  Services::Publisher().LoadBanner(platform::BannerSize::Standard, platform::BannerPosition::Bottom, "main_screen");
  Tick();
  EXPECT_EQ(desktop().banner(), nullptr);  // still loading
  Tick(8);
  EXPECT_TRUE(desktop().isBannerShown());
  EXPECT_EQ(recorder().Drain(), (std::vector<std::string>{"banner loaded"}));
  ASSERT_NE(desktop().banner(), nullptr);
  EXPECT_NE(engine::GameObject::Find(platform::AdBanner::ROOT_NAME), nullptr);

  Services::Publisher().DestroyBanner();
  EXPECT_FALSE(desktop().isBannerShown());
  EXPECT_EQ(desktop().banner(), nullptr);
  // banner() is null at once, but the scene object is looked up only after another frame, which
  // gives its destruction time to take effect.
  Tick();
  EXPECT_EQ(engine::GameObject::Find(platform::AdBanner::ROOT_NAME), nullptr);
}

TEST_F(DesktopAdsTest, TheAdScreenIsDrawnOverTheGameByTheRenderer) {
  Install({"duration=1"});
  Tick();
  auto* render = engine::RenderSystem::Get();
  ASSERT_NE(render, nullptr);
  // The zero before the show makes the later count meaningful: overlay vertices can then come only
  // from the ad screen.
  EXPECT_EQ(render->stats().overlayVertices, 0);
  Services::Publisher().ShowRewardedVideo("gift_get");
  Tick();
  EXPECT_GT(render->stats().overlayVertices, 0);
  Tick(70);  // closed
  EXPECT_EQ(render->stats().overlayVertices, 0);
  EXPECT_EQ(engine::GameObject::Find(platform::AdScreen::ROOT_NAME), nullptr);
}

TEST_F(DesktopAdsTest, WithLatencyCallbacksArriveFromAWorkerThreadIntactAndInOrder) {
  Install({"loadLatency=0.5", "duration=1"});
  Tick(20);  // 0.33 s: still loading
  EXPECT_FALSE(Services::Ads().IsRewardedVideoAvailable());
  EXPECT_TRUE(recorder().Drain().empty());
  // Together with the 20 frames above this makes 35, about 0.58 s, which passes the 0.5 s latency.
  Tick(15);
  EXPECT_TRUE(Services::Ads().IsRewardedVideoAvailable());
  EXPECT_NE(desktop().callbackThreadId(), std::this_thread::get_id());

  // The braces in the placement name must come back unchanged in the reward, which shows that the
  // text is not treated as a format pattern.
  Services::Publisher().ShowRewardedVideo("boss_get_{0}_coins");
  Tick(70);
  const auto entries = recorder().DrainEntries();
  std::vector<std::string> names;
  for (const auto& e : entries) {
    names.push_back(e.what);
    EXPECT_EQ(e.thread, desktop().callbackThreadId()) << e.what;
  }
  // No second available yet: the ad closes after 1 s and the next video needs another 0.5 s, while
  // the 70 frames cover only about 1.17 s.
  EXPECT_EQ(names, (std::vector<std::string>{"available", "opened", "unavailable", "ended",
                                             "reward:boss_get_{0}_coins", "closed"}));
  Tick(35);  // the next video loads with the same latency
  EXPECT_EQ(recorder().Drain(), (std::vector<std::string>{"available"}));
}

// What `plimsett --headless` does with an ads.json in its data directory.
struct HeadlessCase {
  const char* adsJson;
  bool expectReward;
  std::vector<std::string> expected;
  friend void PrintTo(const HeadlessCase& c, std::ostream* os) { *os << c.adsJson; }
};

// Takes the fixture from DesktopAdsTest and the parameter from WithParamInterface, since
// TestWithParam would bring in a second ::testing::Test base.
class HeadlessAdFileTest : public DesktopAdsTest, public ::testing::WithParamInterface<HeadlessCase> {};

TEST_P(HeadlessAdFileTest, RunsWithoutErrors) {
  // Starts before Install, so errors logged while the file is read count as well.
  testing_support::LogCapture errors(2);
  Install({}, GetParam().adsJson);
  Tick();
  Services::Publisher().ShowRewardedVideo("gift_get");
  // 360 frames are 6 s, which covers the 2 s ad and the loading of the next video.
  Tick(6 * 60);
  EXPECT_EQ(recorder().Drain(), GetParam().expected);
  EXPECT_EQ(errors.count(), 0u) << (errors.messages().empty() ? "" : errors.messages().front());
}

INSTANTIATE_TEST_SUITE_P(
    AdFiles, HeadlessAdFileTest,
    ::testing::Values(HeadlessCase{R"({"fill": false})", false, {"unavailable", "failed:2"}},
                      HeadlessCase{R"({"fill": true, "reward": true, "duration": 2.0})",
                                   true,
                                   {"available", "opened", "unavailable", "ended", "reward:gift_get", "closed",
                                    "available"}}));

}  // namespace
