/*
 * Checks how ad settings are filled from single key=value strings and from a JSON file. The
 * parameterized suite gives one assignment to a fresh settings object and compares the result
 * flag, and for a refusal also requires an error text. The other tests confirm that an override
 * leaves other fields alone and that a file is applied whole or not at all.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>

#include "platform/ads/AdSettings.h"
#include "tests/support/EngineFixture.h"

namespace {

struct OverrideCase {
  const char* assignment;
  bool ok;
  friend void PrintTo(const OverrideCase& c, std::ostream* os) { *os << c.assignment; }
};

class AdSettingsOverride : public ::testing::TestWithParam<OverrideCase> {};

TEST_P(AdSettingsOverride, AcceptsOnlyKnownKeysWithValidValues) {
  platform::AdSettings settings;
  std::string error;
  EXPECT_EQ(settings.ApplyOverride(GetParam().assignment, error), GetParam().ok) << error;
  if (!GetParam().ok) {
    EXPECT_FALSE(error.empty());
  }
}

// duration accepts 3 but refuses 0 and 1e9, so it is bounded on both sides, while loadLatency
// refuses negatives. The last case is a near miss: latency is not a key, although loadLatency is.
INSTANTIATE_TEST_SUITE_P(Cases, AdSettingsOverride,
                         ::testing::Values(OverrideCase{"fill=false", true}, OverrideCase{"fill=off", true},
                                           OverrideCase{"reward=no", true}, OverrideCase{"loadLatency=0.25", true},
                                           OverrideCase{"duration=3", true}, OverrideCase{"autoClose=true", true},
                                           OverrideCase{"fill=maybe", false}, OverrideCase{"fill", false},
                                           OverrideCase{"=true", false}, OverrideCase{"loadLatency=-1", false},
                                           OverrideCase{"duration=0", false}, OverrideCase{"duration=1e9", false},
                                           OverrideCase{"latency=1", false}));

TEST(AdSettings, OverridesChangeOnlyTheirKey) {
  platform::AdSettings s;
  std::string error;
  ASSERT_TRUE(s.ApplyOverride("closeEarly=true", error));
  ASSERT_TRUE(s.ApplyOverride("loadLatency=1.5", error));
  EXPECT_TRUE(s.closeEarly);
  EXPECT_DOUBLE_EQ(s.loadLatency, 1.5);
  EXPECT_TRUE(s.fill);
  EXPECT_TRUE(s.reward);
  EXPECT_FALSE(s.autoClose.has_value());
}

TEST(AdSettings, ABadFileIsReportedAndChangesNothing) {
  testing_support::TempDir dir;
  const std::string path = dir.path() + "/ads.json";
  // The contents fail at different stages: cut-off JSON, a wrong type after a good key, and an
  // array as the root.
  for (const char* content : {R"({"fill": false,)", R"({"fill": false, "reward": "yes"})", R"([1, 2])"}) {
    // The temporary stream closes at the end of the statement, so LoadFile sees the complete file.
    std::ofstream(path) << content;
    testing_support::LogCapture errors(2);
    platform::AdSettings s;
    s.LoadFile(path);
    EXPECT_TRUE(s.fill) << content;  // nothing applied, not even the good key
    ASSERT_EQ(errors.count(), 1u) << content;
    EXPECT_NE(errors.messages()[0].find(path), std::string::npos);
  }
  std::ofstream(path) << R"({"fill": false, "duration": 2.5})";
  platform::AdSettings s;
  s.LoadFile(path);
  EXPECT_FALSE(s.fill);
  EXPECT_DOUBLE_EQ(s.duration, 2.5);
}

}  // namespace
