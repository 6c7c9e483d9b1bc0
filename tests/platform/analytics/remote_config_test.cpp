/*
 * Checks how the desktop analytics service serves remote values from remote_config.json.
 * Initialize starts the fetch, Update moves a possible delay on and raises the updated event, and
 * GetRemoteValue returns the caller's default as long as no value is there. A missing or broken
 * file still ends in the ready state, so code that waits for readiness is not held up.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/analytics/DesktopAnalyticsService.h"
#include "tests/support/EngineFixture.h"

namespace {

using platform::DesktopAnalyticsService;

TEST(RemoteConfig, ValuesAreReadFromTheFileAndAMissingKeyGivesTheDefault) {
  testing_support::TempDir dir;
  std::ofstream(dir.path() + "/remote_config.json") << R"({"meta_start": "15", "meta_inter": 0, "flag": true,
                                                           "ratio": 0.5, "nested": {"a": 1}})";
  DesktopAnalyticsService service(dir.path());
  EXPECT_EQ(service.GetRemoteValue("meta_start", "20"), "20");  // nothing fetched before Initialize
  int updates = 0;
  service.OnRemoteConfigUpdated().Subscribe([&] { ++updates; });
  service.Initialize();
  EXPECT_TRUE(service.IsRemoteConfigReady());
  // Values come back as text: a JSON string without its quotes, numbers and booleans as they are
  // written in JSON. An object has no such form, so nested gives the default.
  EXPECT_EQ(service.GetRemoteValue("meta_start", "20"), "15");
  EXPECT_EQ(service.GetRemoteValue("meta_inter", "1"), "0");
  EXPECT_EQ(service.GetRemoteValue("flag", ""), "true");
  EXPECT_EQ(service.GetRemoteValue("ratio", ""), "0.5");
  EXPECT_EQ(service.GetRemoteValue("nested", "none"), "none");
  EXPECT_EQ(service.GetRemoteValue("absent", "default text"), "default text");
  // The updated event comes with the next frame, once.
  EXPECT_EQ(updates, 0);
  // The second Update shows that the event is not raised again on later frames.
  service.Update(1.0f / 60);
  service.Update(1.0f / 60);
  EXPECT_EQ(updates, 1);
}

TEST(RemoteConfig, WithoutAFileOnlyDefaultsAndReadyAtOnce) {
  testing_support::TempDir dir;
  DesktopAnalyticsService service(dir.path());
  service.Initialize();
  EXPECT_TRUE(service.IsRemoteConfigReady());
  EXPECT_EQ(service.GetRemoteValue("meta_start", "20"), "20");
}

TEST(RemoteConfig, ADelayHoldsTheValuesBack) {
  testing_support::TempDir dir;
  std::ofstream(dir.path() + "/remote_config.json") << R"({"meta_start": "5"})";
  DesktopAnalyticsService service(dir.path(), 1.0);
  int updates = 0;
  service.OnRemoteConfigUpdated().Subscribe([&] { ++updates; });
  service.Initialize();
  // 50 frames are about 0.83 s, short of the 1 s delay. The 15 further down bring the total to 65
  // frames, about 1.08 s.
  for (int i = 0; i < 50; ++i) service.Update(1.0f / 60);
  EXPECT_FALSE(service.IsRemoteConfigReady());
  EXPECT_EQ(service.GetRemoteValue("meta_start", "20"), "20");
  for (int i = 0; i < 15; ++i) service.Update(1.0f / 60);
  EXPECT_TRUE(service.IsRemoteConfigReady());
  EXPECT_EQ(service.GetRemoteValue("meta_start", "20"), "5");
  EXPECT_EQ(updates, 1);
}

TEST(RemoteConfig, ABrokenFileIsReportedAndDefaultsServe) {
  testing_support::TempDir dir;
  std::ofstream(dir.path() + "/remote_config.json") << R"({"meta_start": )";
  testing_support::LogCapture errors(2);
  DesktopAnalyticsService service(dir.path());
  service.Initialize();
  EXPECT_TRUE(service.IsRemoteConfigReady());
  EXPECT_EQ(service.GetRemoteValue("meta_start", "20"), "20");
  // One error that names the file is expected. This separates a broken file from an absent one,
  // although both leave only defaults.
  ASSERT_EQ(errors.count(), 1u);
  EXPECT_TRUE(errors.Contains("remote_config.json"));
}

}  // namespace
