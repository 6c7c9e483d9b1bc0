/*
 * Drives rewarded videos, interstitials and the banner through the advertising adapter against
 * fake services, one frame at a time. Accepted requests end up in the fake publisher's call list,
 * while callbacks raised on the fake ad service wait in a queue until Tick hands them to the
 * adapter's events. Failures take a quicker way: raised on the main thread, they arrive at once. A
 * test starts the adapter first, then subscribes, scripts an outcome and ticks until the queue has
 * drained, because an event raised before a subscription is not seen.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "game/ads/AdvertisingAdapter.h"
#include "game/core/Saves.h"
#include "platform/testing/FakeServices.h"
#include "tests/support/AdvertisingFixture.h"
#include "tests/support/EngineFixture.h"

using namespace game;
using testing_support::RewardedOutcome;

namespace {

class AdvertisingAdapterTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    fakes = std::make_unique<platform::testing::FakeServices>();
  }
  // The fakes outlive the engine's teardown, so code that runs while the engine goes down still
  // finds its services. Swapping the two steps would take them away first.
  void TearDown() override {
    EngineTest::TearDown();
    fakes.reset();
  }

  // The adapter, started (subscribed to the mediation fake).
  AdvertisingAdapter& Adapter(const nlohmann::json& fields = nlohmann::json::object()) {
    adapter = testing_support::AddAdvertisingAdapter(fields);
    // The component starts in this frame. A callback raised before it would find no subscriber.
    Tick();
    return *adapter;
  }
  // Records the adapter's events in the order they are raised.
  void Record() {
    // Needs Adapter() first, since the pointer is null until then. All handlers write to one log,
    // so the order across different events can be compared, and failure entries carry their
    // message.
    adapter->OnRewardedAdOpened.Subscribe([this] { log.push_back("opened"); });
    adapter->RewardedVideoAdReward.Subscribe([this] { log.push_back("reward"); });
    adapter->OnRewardedAdClosed.Subscribe([this] { log.push_back("closed"); });
    adapter->RewardedVideoAdFail.Subscribe([this](const std::string& e) { log.push_back("fail:" + e); });
    adapter->InterstitialAdOpened.Subscribe([this] { log.push_back("i-opened"); });
    adapter->InterstitialAdShowSucceeded.Subscribe([this] { log.push_back("i-shown"); });
    adapter->InterstitialAdClosed.Subscribe([this] { log.push_back("i-closed"); });
    adapter->InterstitialAdShowFail.Subscribe([this](const std::string& e) { log.push_back("i-fail:" + e); });
    adapter->RewardedVideoAvailabilityChanged.Subscribe(
        [this](bool a) { log.push_back(a ? "available" : "unavailable"); });
  }
  int Interstitials(const std::string& placement = "int_win") const {
    int n = 0;
    // The comparison yields 0 or 1, which is added to n. ShowInterstitial is recorded under
    // "int_win" and ShowMetaInterstitial under "meta_inter", so the placement tells the two
    // requests apart.
    for (const auto& call : fakes->publisher->calls) n += call.name == "ShowInterstitial" && call.placement == placement;
    return n;
  }

  std::unique_ptr<platform::testing::FakeServices> fakes;
  // Set by Adapter() and owned by its game object. After that object is destroyed the pointer must
  // not be used until Adapter() has run again.
  AdvertisingAdapter* adapter = nullptr;
  std::vector<std::string> log;
};

TEST_F(AdvertisingAdapterTest, CallbacksQueuedInOneFrameAreHandledOnePerFrameOldestFirst) {
  Adapter();
  Record();
  // One call raises three callbacks. The queue then shrinks from 3 to 0 over the three ticks
  // below, while the log grows by one entry in each.
  fakes->ads->SimulateInterstitialShown();  // opened, shown, closed in one go
  EXPECT_TRUE(log.empty()) << "nothing acts inside the service's callback";
  EXPECT_EQ(AdvertisingAdapter::PendingCallbacks(), 3u);
  Tick();
  EXPECT_EQ(log, (std::vector<std::string>{"i-opened"}));
  Tick();
  EXPECT_EQ(log, (std::vector<std::string>{"i-opened", "i-shown"}));
  Tick();
  EXPECT_EQ(log, (std::vector<std::string>{"i-opened", "i-shown", "i-closed"}));
  EXPECT_EQ(fakes->ads->loadInterstitialCalls, 1) << "the next interstitial is loaded after a close";
}

TEST_F(AdvertisingAdapterTest, AWatchedVideoPaysWhenItClosesBeforeTheCloseEvent) {
  Adapter();
  Record();
  testing_support::ScriptRewardedShows(*fakes, RewardedOutcome::Watched);
  // These frames let whatever the scripting queued, such as news of an available video, pass
  // before the show. The clear then keeps it out of the expected log.
  Tick(3);
  log.clear();
  int paid = 0;
  // The comma joins two steps: the log entry places the payment among the events, and the counter
  // would reveal a second payment.
  EXPECT_TRUE(adapter->ShowRewardedVideo([&] { log.push_back("paid"), ++paid; }, "gift_get"));
  ASSERT_NE(fakes->publisher->Last("ShowRewardedVideo"), nullptr);
  EXPECT_EQ(fakes->publisher->Last("ShowRewardedVideo")->placement, "gift_get");
  Tick(2);  // opened, then the availability drop
  EXPECT_EQ(paid, 0);
  Tick(10);
  EXPECT_EQ(paid, 1);
  // The payment comes before the close event, so a close handler can already tell whether the
  // video paid. Callers with a no-reward handler depend on this order.
  EXPECT_EQ(log, (std::vector<std::string>{"opened", "unavailable", "reward", "paid", "closed", "available"}));
  EXPECT_FALSE(adapter->HasPendingRewardCallback());
}

// The close event is raised here as it is after a watched video, so it alone does not say whether
// a reward was earned. A callback left stored could be paid out by a later video.
TEST_F(AdvertisingAdapterTest, AVideoClosedWithoutItsRewardOnlyRaisesTheCloseEvent) {
  Adapter();
  testing_support::ScriptRewardedShows(*fakes, RewardedOutcome::ClosedEarly);
  Tick(3);
  int paid = 0, closed = 0;
  adapter->OnRewardedAdClosed.Subscribe([&] { ++closed; });
  adapter->ShowRewardedVideo([&] { ++paid; }, "boss_get_3_coins");
  Tick(10);
  EXPECT_EQ(paid, 0);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(adapter->HasPendingRewardCallback()) << "the stored callback is dropped";
}

TEST_F(AdvertisingAdapterTest, ARewardReportedAfterTheCloseIsNotPaid) {
  Adapter();
  fakes->ads->SetRewardedAvailable(true);
  int paid = 0;
  adapter->ShowRewardedVideo([&] { ++paid; }, "gift_get");
  // Raised by hand to get the close ahead of the reward. The queue keeps that order, so the close
  // settles the request while no reward is known, and the late reward finds nothing left to pay.
  fakes->ads->callbacks().OnRewardedVideoClosed.Raise();
  fakes->ads->callbacks().OnRewardedVideoRewarded.Raise("gift_get");
  Tick(5);
  EXPECT_EQ(paid, 0);
}

TEST_F(AdvertisingAdapterTest, CallersSkipHandlerActsOnlyWhenTheVideoDidNotPay) {
  // The pattern the reward panels use: a no-reward handler subscribed before the request and
  // removed by the reward callback.
  Adapter();
  // Both outcomes run on the same adapter, so the second round would also show anything the first
  // one left behind.
  for (RewardedOutcome outcome : {RewardedOutcome::Watched, RewardedOutcome::ClosedEarly}) {
    testing_support::ScriptRewardedShows(*fakes, outcome);
    Tick(3);
    int paid = 0, skipped = 0;
    // Declared before the subscription because the handler captures it by reference and reads it
    // when the event fires, by which time it has been assigned.
    engine::EventHandle skip;
    skip = adapter->OnRewardedAdClosed.Subscribe([&] {
      ++skipped;
      // The handler removes itself while the event is being raised, so the event has to tolerate
      // that. Without the removal it would fire again on later closes.
      adapter->OnRewardedAdClosed.Unsubscribe(skip);
    });
    adapter->ShowRewardedVideo(
        [&] {
          // This runs before the close event, so the skip handler is already gone when the close
          // arrives.
          adapter->OnRewardedAdClosed.Unsubscribe(skip);
          ++paid;
        },
        "gift_get");
    Tick(10);
    const bool watched = outcome == RewardedOutcome::Watched;
    EXPECT_EQ(paid, watched ? 1 : 0);
    EXPECT_EQ(skipped, watched ? 0 : 1);
  }
}

TEST_F(AdvertisingAdapterTest, ForceRewardedAdsPaysAtOnceAndShowsNoInterstitialOrBanner) {
  Adapter();
  // Level 10 is past the skip level and an interstitial is ready, which leaves the forced setting
  // as the reason that nothing is shown.
  Saves::LevelComplete().SetValue(10);
  Saves::ForceRewardedAds().SetValue(1);
  fakes->ads->interstitialReady = true;
  int paid = 0;
  EXPECT_TRUE(adapter->ShowRewardedVideo([&] { ++paid; }, "gift_get"));
  EXPECT_EQ(paid, 1) << "synchronously, inside the request";
  adapter->ShowInterstitial();
  adapter->ShowMetaInterstitial();
  adapter->LoadBanner();
  EXPECT_TRUE(fakes->publisher->calls.empty());
  EXPECT_EQ(fakes->ads->loadInterstitialCalls, 0);
}

TEST_F(AdvertisingAdapterTest, NoInterstitialBelowTheSkipLevel) {
  Adapter();  // the game settings' default skip level is 3
  fakes->ads->interstitialReady = true;
  for (int level : {0, 1, 2}) {
    Saves::LevelComplete().SetValue(level);
    adapter->ShowInterstitial();
    EXPECT_EQ(Interstitials(), 0) << "LevelComplete " << level;
  }
  // The limit is inclusive: level 2 shows nothing, level 3 does.
  Saves::LevelComplete().SetValue(3);
  adapter->ShowInterstitial();
  EXPECT_EQ(Interstitials(), 1);
}

TEST_F(AdvertisingAdapterTest, TheCoolDownHoldsBackTheNextInterstitialAndLoadsOnlyWhenNoneIsReady) {
  Adapter({{"_interstitialTimer", 30}});
  Saves::LevelComplete().SetValue(5);
  testing_support::ScriptInterstitialShows(*fakes);
  adapter->ShowInterstitial();
  EXPECT_EQ(Interstitials(), 1);
  Tick(3);  // opened, shown, closed: the cool-down starts at the close
  const int loadsAfterClose = fakes->ads->loadInterstitialCalls;
  EXPECT_EQ(loadsAfterClose, 1);

  // Ten seconds at 60 frames a second, so about 20 s of the cool-down remain.
  Tick(10 * 60);
  adapter->ShowMetaInterstitial();
  EXPECT_EQ(Interstitials("meta_inter"), 0) << "inside the 30 s cool-down";
  EXPECT_EQ(fakes->ads->loadInterstitialCalls, loadsAfterClose) << "one is ready: no load";

  fakes->ads->interstitialReady = false;
  // A request during the cool-down still tops up the stock when none is ready: the load count goes
  // from 1 to 2. It must not restart the cool-down either, or the show at about 31 s below would
  // be held back until 40 s.
  adapter->ShowInterstitial();
  EXPECT_EQ(fakes->ads->loadInterstitialCalls, loadsAfterClose + 1) << "none ready: a load, nothing shown";
  EXPECT_EQ(Interstitials(), 1);

  fakes->ads->interstitialReady = true;
  Tick(21 * 60);  // past the 30 s
  adapter->ShowMetaInterstitial();
  EXPECT_EQ(Interstitials("meta_inter"), 1);
}

TEST_F(AdvertisingAdapterTest, APaidOutVideoStartsTheCoolDownOnlyWhenConfiguredTo) {
  for (bool resets : {false, true}) {
    Adapter({{"_interstitialTimer", 40}, {"_rewardedResetsInterstitial", resets}});
    testing_support::ScriptRewardedShows(*fakes, RewardedOutcome::Watched);
    Tick(3);
    // The time is read through the class and not an instance, so a value may carry over from the
    // round before. The check therefore compares with this reading and not with zero.
    const double before = AdvertisingAdapter::TimeNextInterstitialAllowed();
    adapter->ShowRewardedVideo([] {}, "gift_get");
    Tick(10);
    if (resets) {
      // The 40 s count from the pay-out, which lies a few of the ten frames back. A limit of 39
      // leaves one second of slack for them.
      EXPECT_GT(AdvertisingAdapter::TimeNextInterstitialAllowed(), engine::Time::unscaledTime() + 39.0);
    } else {
      EXPECT_EQ(AdvertisingAdapter::TimeNextInterstitialAllowed(), before);
    }
    // The next round adds a new adapter, which would destroy itself as a duplicate if this one
    // were still alive. The tick lets the destruction take effect.
    engine::Destroy(adapter->gameObject());
    Tick();
  }
}

TEST_F(AdvertisingAdapterTest, AnEmptyPlacementIsSentAsUnknown) {
  Adapter();
  // No frame passes before the request, yet it reaches the publisher. The availability check does
  // not depend on the queued news.
  fakes->ads->SetRewardedAvailable(true);
  adapter->ShowRewardedVideo([] {}, "");
  ASSERT_NE(fakes->publisher->Last("ShowRewardedVideo"), nullptr);
  EXPECT_EQ(fakes->publisher->Last("ShowRewardedVideo")->placement, "Unknown");
}

TEST_F(AdvertisingAdapterTest, ARequestWithoutAVideoIsDroppedWithALogLine) {
  // Fresh fakes have no video ready, and that is the condition under test.
  Adapter();
  testing_support::LogCapture logs(0);
  int paid = 0, closed = 0;
  adapter->OnRewardedAdClosed.Subscribe([&] { ++closed; });
  EXPECT_FALSE(adapter->ShowRewardedVideo([&] { ++paid; }, "gift_get"));
  Tick(5);
  EXPECT_TRUE(logs.Contains("Rewarded video not available"));
  EXPECT_EQ(fakes->publisher->CountOf("ShowRewardedVideo"), 0);
  EXPECT_EQ(paid + closed, 0);
}

TEST_F(AdvertisingAdapterTest, AFailedShowRaisesTheFailureAtOnceAndNeitherPaysNorCloses) {
  Adapter();
  Record();
  testing_support::ScriptRewardedShows(*fakes, RewardedOutcome::ShowFailed);
  Tick(3);
  log.clear();
  int paid = 0;
  adapter->ShowRewardedVideo([&] { ++paid; }, "gift_get");
  // Checked without a tick, because on the main thread a failure does not go through the frame
  // queue.
  EXPECT_EQ(log, (std::vector<std::string>{"fail:scripted failure"}));
  Tick(5);
  EXPECT_EQ(paid, 0);
  EXPECT_EQ(log.size(), 1u);
  EXPECT_FALSE(adapter->HasPendingRewardCallback());

  // A failed show and a failed load of an interstitial come out of the same event, told apart here
  // by their messages.
  fakes->ads->SimulateInterstitialShowFailed("no luck");
  fakes->ads->SimulateInterstitialLoadFailed("no fill");
  EXPECT_EQ(log, (std::vector<std::string>{"fail:scripted failure", "i-fail:no luck", "i-fail:no fill"}));
}

TEST_F(AdvertisingAdapterTest, CallbacksFromAnSdkThreadReachTheGameOnTheMainThread) {
  Adapter();
  Record();
  const auto mainThread = std::this_thread::get_id();
  std::vector<std::thread::id> threads;
  adapter->OnRewardedAdOpened.Subscribe([&] { threads.push_back(std::this_thread::get_id()); });
  adapter->RewardedVideoAdFail.Subscribe([&](const std::string&) { threads.push_back(std::this_thread::get_id()); });
  std::thread sdk([this] {
    fakes->ads->callbacks().OnRewardedVideoOpened.Raise();
    fakes->ads->SimulateRewardedShowFailed("from the sdk");
  });
  // Joining before the checks makes them reliable: by then both callbacks have been raised, and an
  // empty log proves that no handler ran on the other thread.
  sdk.join();
  EXPECT_TRUE(log.empty());
  Tick();
  // The failure was raised second but arrives first, and both come in a single frame. Failures
  // bypass the queue that releases one callback per frame.
  EXPECT_EQ(log, (std::vector<std::string>{"fail:from the sdk", "opened"}));
  EXPECT_EQ(threads, (std::vector<std::thread::id>{mainThread, mainThread}));
}

TEST_F(AdvertisingAdapterTest, AVideoRequestedWhileTheLastOneClosesKeepsItsCallback) {
  Adapter();
  testing_support::ScriptRewardedShows(*fakes, RewardedOutcome::ClosedEarly);
  Tick(3);
  int paid = 0;
  engine::EventHandle again;
  again = adapter->OnRewardedAdClosed.Subscribe([&] {
    adapter->OnRewardedAdClosed.Unsubscribe(again);
    testing_support::ScriptRewardedShows(*fakes, RewardedOutcome::Watched);
    // The request is made inside the close event, so the adapter has to let go of the old callback
    // before raising it. Clearing it afterwards would wipe the new one and leave paid at 0.
    adapter->ShowRewardedVideo([&] { ++paid; }, "gift_get");  // asked again at once
  });
  adapter->ShowRewardedVideo([] {}, "gift_get");
  Tick(20);
  EXPECT_EQ(paid, 1);
}

TEST_F(AdvertisingAdapterTest, ASecondAdapterDestroysItselfAndTheFirstKeepsWorking) {
  AdvertisingAdapter& first = Adapter();
  engine::Ref<AdvertisingAdapter> second(testing_support::AddAdvertisingAdapter());
  Tick(2);
  EXPECT_EQ(AdvertisingAdapter::Instance(), &first);
  EXPECT_FALSE(second.get()) << "the duplicate destroyed itself";
  int opened = 0;
  first.InterstitialAdOpened.Subscribe([&] { ++opened; });
  fakes->ads->SimulateInterstitialShown();
  // Three frames suffice to expose a duplicate that was still subscribed: the queue would then
  // start with two opened callbacks, and the count would be 2.
  Tick(3);
  EXPECT_EQ(opened, 1) << "each callback is queued once";
}

TEST_F(AdvertisingAdapterTest, TheBannerIsTheStandardStripAtTheBottomOfTheMainScreen) {
  Adapter();
  adapter->LoadBanner();
  const auto* call = fakes->publisher->Last("LoadBanner");
  ASSERT_NE(call, nullptr);
  EXPECT_EQ(call->placement, "main_screen");
  EXPECT_EQ(call->size, platform::BannerSize::Standard);
  EXPECT_EQ(call->position, platform::BannerPosition::Bottom);
  adapter->DestroyBanner();
  EXPECT_EQ(fakes->publisher->CountOf("DestroyBanner"), 1);
}

}  // namespace
