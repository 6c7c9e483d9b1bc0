/*
 * Pins down how the desktop haptics and social SDK services behave when no real device is present.
 * Names are parsed to patterns, patterns are turned into pulses, and play requests are judged by
 * the counters and log lines they leave behind. The social SDK has to be stepped by hand:
 * Initialize returns before anything is complete, and a later Update finishes the work and runs
 * the callback.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/haptics/DesktopHaptics.h"
#include "platform/haptics/HapticPattern.h"
#include "platform/social/DesktopSocialSdk.h"
#include "platform/testing/RecordingDeviceServices.h"
#include "tests/support/EngineFixture.h"

namespace {

using platform::HapticPattern;

struct PatternName {
  const char* name;
  // Empty means the name must be refused. That differs from HapticPattern::None, which is itself a
  // pattern and is what the name "None" parses to.
  std::optional<HapticPattern> pattern;
  friend void PrintTo(const PatternName& c, std::ostream* os) { *os << '"' << c.name << '"'; }
};

class HapticPatternNames : public ::testing::TestWithParam<PatternName> {};

TEST_P(HapticPatternNames, Parse) { EXPECT_EQ(platform::ParseHapticPattern(GetParam().name), GetParam().pattern); }

INSTANTIATE_TEST_SUITE_P(Names, HapticPatternNames,
                         ::testing::Values(PatternName{"Selection", HapticPattern::Selection},
                                           PatternName{"success", HapticPattern::Success},
                                           PatternName{"light impact", HapticPattern::LightImpact},
                                           PatternName{"MediumImpact", HapticPattern::MediumImpact},
                                           PatternName{"heavy_impact", HapticPattern::HeavyImpact},
                                           PatternName{"None", HapticPattern::None},
                                           PatternName{"rigid", std::nullopt}, PatternName{"", std::nullopt}));

TEST(Haptics, EveryPatternButNoneHasPulsesWithinRange) {
  // Relies on the patterns being numbered from 0 without gaps and on None being the last: a
  // pattern declared after None would not be visited.
  for (int i = 0; i <= static_cast<int>(HapticPattern::None); ++i) {
    const auto pattern = static_cast<HapticPattern>(i);
    const auto pulses = platform::DesktopHaptics::PulsesOf(pattern);
    EXPECT_EQ(pulses.empty(), pattern == HapticPattern::None) << platform::HapticPatternName(pattern);
    for (const auto& p : pulses) {
      EXPECT_GT(p.strength, 0.0f);
      EXPECT_LE(p.strength, 1.0f);
      EXPECT_GT(p.length, 0.0);
    }
    EXPECT_EQ(platform::ParseHapticPattern(platform::HapticPatternName(pattern)), pattern);
  }
}

TEST(Haptics, WithoutADeviceThePatternIsLoggedAndTheSdkLevelIsTheSetting) {
  platform::DesktopHaptics defaults(platform::DesktopHaptics::DEFAULT_ANDROID_SDK_LEVEL, false);
  EXPECT_EQ(defaults.AndroidSdkLevel(), 33);
  platform::DesktopHaptics old(25, false);
  EXPECT_EQ(old.AndroidSdkLevel(), 25);

  testing_support::LogCapture log(0);
  // The first call names a known pattern and the second does not, so playedCount must end at 1,
  // not 2: an unknown name is logged but not counted.
  old.Play("HeavyImpact");
  old.Play("no such pattern");
  EXPECT_FALSE(old.hasDevice());
  EXPECT_EQ(old.playedCount(), 1);
  EXPECT_TRUE(log.Contains("haptics: HeavyImpact"));
  EXPECT_TRUE(log.Contains("unknown pattern 'no such pattern'"));
}

TEST(Haptics, TheRecordingFakeKeepsPlayedPatterns) {
  platform::testing::RecordingHaptics haptics;
  haptics.Play(HapticPattern::Success);
  haptics.Play("light impact");
  EXPECT_EQ(haptics.played, (std::vector<HapticPattern>{HapticPattern::Success, HapticPattern::LightImpact}));
}

TEST(SocialSdk, InitialisationCompletesOnTheNextFrameOnce) {
  platform::DesktopSocialSdk sdk;
  int completions = 0;
  // The callback changes the same sdk that is calling it, so both setters must work from inside
  // Update.
  sdk.Initialize([&] {
    ++completions;
    sdk.SetAdvertiserTrackingEnabled(true);
    sdk.SetAdvertiserIDCollectionEnabled(true);
  });
  EXPECT_FALSE(sdk.IsInitialized());
  EXPECT_EQ(completions, 0);
  sdk.Update(1.0f / 60);
  // The second step shows that the callback is not run again: completions stays at 1.
  sdk.Update(1.0f / 60);
  EXPECT_TRUE(sdk.IsInitialized());
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(sdk.advertiserTracking());
  EXPECT_TRUE(sdk.advertiserIDCollection());
}

}  // namespace
