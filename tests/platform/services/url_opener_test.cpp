/*
 * Tests which addresses may leave the game and what is reported about the rest. A lambda takes the
 * place of the system's own opener, so a call that gets through is recorded or counted and nothing
 * is really opened. The recording opener is run on the same addresses to show that it decides
 * alike.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/RecordingDeviceServices.h"
#include "platform/url/DesktopUrlOpener.h"
#include "tests/support/EngineFixture.h"

namespace {

struct UrlCase {
  const char* url;
  bool opened;
  friend void PrintTo(const UrlCase& c, std::ostream* os) { *os << '"' << c.url << '"'; }
};

class UrlOpenerPolicy : public ::testing::TestWithParam<UrlCase> {};

TEST_P(UrlOpenerPolicy, OnlyWebAddressesReachTheSystem) {
  std::vector<std::string> system;
  platform::DesktopUrlOpener desktop(false, [&](const std::string& url) {
    system.push_back(url);
    return true;
  });
  platform::testing::RecordingUrlOpener recording;
  EXPECT_EQ(desktop.Open(GetParam().url), GetParam().opened);
  EXPECT_EQ(recording.Open(GetParam().url), GetParam().opened);
  EXPECT_EQ(system.size(), GetParam().opened ? 1u : 0u);
  // Refused addresses are kept, so a refusal can be told from a call that was lost.
  EXPECT_EQ(recording.refused.size(), GetParam().opened ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, UrlOpenerPolicy,
    ::testing::Values(UrlCase{"https://play.example.com/store?id=1", true}, UrlCase{"http://example.org", true},
                      UrlCase{"HTTPS://EXAMPLE.ORG/", true}, UrlCase{"javascript:alert(1)", false},
                      UrlCase{"JavaScript:alert(1)", false}, UrlCase{"file:///etc/passwd", false},
                      UrlCase{"file://host/share", false}, UrlCase{"market://details?id=x", false},
                      UrlCase{"https://", false}, UrlCase{"https:///path", false},
                      UrlCase{"https://exa mple.org", false}, UrlCase{"https://example.org\n--flag", false},
                      UrlCase{"", false}));

TEST(UrlOpener, RefusalsAreLoggedWithControlCharactersEscaped) {
  testing_support::LogCapture warnings(1);
  platform::testing::RecordingUrlOpener opener;
  opener.Open("file:///tmp/x\x1b[31m");
  ASSERT_EQ(warnings.count(), 1u);
  EXPECT_TRUE(warnings.Contains("file:///tmp/x\\x1b[31m"));
}

TEST(UrlOpener, HeadlessOpensNothingAndSaysSo) {
  int calls = 0;
  // Would return true if it were called, so a false from Open cannot come from here.
  platform::DesktopUrlOpener opener(true, [&](const std::string&) { return ++calls > 0; });
  EXPECT_FALSE(opener.Open("https://example.org"));
  EXPECT_EQ(calls, 0);
}

TEST(UrlOpener, ASystemFailureIsReportedAsNotOpened) {
  platform::DesktopUrlOpener opener(false, [](const std::string&) { return false; });
  EXPECT_FALSE(opener.Open("https://example.org"));
  EXPECT_TRUE(opener.opened().empty());
}

}  // namespace
