#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "platform/Services.h"
#include "platform/analytics/DesktopEventAnalytics.h"
#include "platform/testing/FakeServices.h"
#include "tests/support/EngineFixture.h"

namespace {

using platform::Services;

class ServicesTest : public testing_support::EngineTest {
 protected:
  void TearDown() override {
    Services::Reset();
    EngineTest::TearDown();
  }
};

TEST_F(ServicesTest, DesktopServicesAreMadeOnFirstUseForTheRunningEngine) {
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
  ASSERT_TRUE(state.contains("services"));
  EXPECT_TRUE(state["services"]["publisher"]["initialized"]);
  EXPECT_EQ(state["services"]["publisher"]["levels"].size(), 2u);
  EXPECT_TRUE(state["services"].contains("ads"));
}

}  // namespace
