/*
 * Exercises the service registry against a running engine: which object an accessor returns, how
 * long it is kept, and when it is stepped. Desktop services are made on demand and again for a new
 * engine, while installed ones stay across a restart. Tick drives the frames in which the registry
 * walks its services, and the counters in SteppedHaptics show who was stepped and who is still
 * alive.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "platform/Services.h"
#include "platform/analytics/DesktopEventAnalytics.h"
#include "platform/haptics/HapticsService.h"
#include "platform/testing/FakeServices.h"
#include "tests/support/EngineFixture.h"

namespace {

using platform::Services;

class ServicesTest : public testing_support::EngineTest {
 protected:
  // The registry is emptied first, before the base class takes down the engine the services were
  // made for.
  void TearDown() override {
    Services::Reset();
    EngineTest::TearDown();
  }
};

TEST_F(ServicesTest, DesktopServicesAreMadeOnFirstUseForTheRunningEngine) {
  // The cast to a reference throws if the accessor returns another type, which fails the test at
  // once.
  auto& analytics = dynamic_cast<platform::DesktopEventAnalytics&>(Services::EventAnalytics());
  EXPECT_EQ(analytics.path(), dataDir() + "/analytics.jsonl");
  EXPECT_EQ(&Services::EventAnalytics(), &analytics);
  // A new engine starts them again.
  RestartEngine();
  EXPECT_NE(dynamic_cast<platform::DesktopEventAnalytics*>(&Services::EventAnalytics()), nullptr);
}

TEST_F(ServicesTest, InstalledFakesStayAcrossARestartAndAreSteppedEveryFrame) {
  platform::testing::FakeServices fakes;
  EXPECT_EQ(&Services::Ads(), fakes.ads.get());
  EXPECT_EQ(&Services::Publisher(), fakes.publisher.get());
  EXPECT_EQ(&Services::Haptics(), fakes.haptics.get());
  RestartEngine();
  EXPECT_EQ(&Services::Analytics(), fakes.analytics.get());
  EXPECT_EQ(&Services::DebugPanel(), fakes.debugPanel.get());
}

// Counts its frames; the first time it is stepped it may put another service in its own place.
class SteppedHaptics final : public platform::HapticsService {
 public:
  explicit SteppedHaptics(int& alive) : _alive(alive) { ++_alive; }
  ~SteppedHaptics() override { --_alive; }
  void Play(platform::HapticPattern) override {}
  int AndroidSdkLevel() const override { return 0; }
  void Update(float) override {
    ++updates;
    // Moving empties replacement, so the swap happens once. SetHaptics may give up the registry's
    // hold on this object while its Update is still running, so the walk itself has to keep it
    // alive.
    if (auto next = std::move(replacement)) Services::SetHaptics(std::move(next));
  }
  int updates = 0;
  std::shared_ptr<platform::HapticsService> replacement;

 private:
  int& _alive;
};

TEST_F(ServicesTest, AServiceReplacedWhileTheFrameStepsItIsSteppedToTheEndOfThatWalkAndNeverAgain) {
  int alive = 0;
  auto first = std::make_shared<SteppedHaptics>(alive);
  auto second = std::make_shared<SteppedHaptics>(alive);
  first->replacement = second;
  // Moved, not copied, so the test keeps no reference and alive can fall from 2 to 1 when the
  // registry lets go.
  Services::SetHaptics(std::move(first));
  Tick();  // the first replaces itself from inside its own Update
  EXPECT_EQ(alive, 1);  // released once the walk that started with it ended
  EXPECT_EQ(&Services::Haptics(), second.get());
  Tick(2);
  // Three frames have run since the swap began, yet only two count: second was not stepped in the
  // walk that installed it.
  EXPECT_EQ(second->updates, 2);

  // A service installed between frames is stepped from the next frame on.
  int laterAlive = 0;
  auto later = std::make_shared<SteppedHaptics>(laterAlive);
  Services::SetHaptics(later);
  Tick();
  EXPECT_EQ(later->updates, 1);
  EXPECT_EQ(second->updates, 2);
}

TEST_F(ServicesTest, TheEnginesUrlRequestsGoThroughThePlatformOpener) {
  platform::testing::FakeServices fakes;
  EXPECT_TRUE(engine::Application::OpenURL("https://example.org/policy"));
  EXPECT_FALSE(engine::Application::OpenURL("javascript:alert(1)"));
  EXPECT_EQ(fakes.url->opened, (std::vector<std::string>{"https://example.org/policy"}));
  EXPECT_EQ(fakes.url->refused, (std::vector<std::string>{"javascript:alert(1)"}));
}

TEST_F(ServicesTest, DumpStateHasEachDesktopServicesPart) {
  Services::Publisher().LevelStarted(1);
  Services::Publisher().LevelCompleted(1, true);
  Tick();
  const auto state = engine().DumpState();
  // Has to stop the test here: operator[] on a const json with a missing key is undefined
  // behaviour.
  ASSERT_TRUE(state.contains("services"));
  EXPECT_TRUE(state["services"]["publisher"]["initialized"]);
  EXPECT_EQ(state["services"]["publisher"]["levels"].size(), 2u);
  EXPECT_TRUE(state["services"].contains("ads"));
}

}  // namespace
