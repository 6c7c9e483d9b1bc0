/*
 * Checks the path of analytics events from typed parameters to lines in a file. Floats and event
 * lines are first compared with exact text. The service tests then work in a temporary directory
 * under a fixed clock: ReportEvent only buffers, and a flush or the destructor appends the buffer
 * to analytics.jsonl. They also show what remains after a killed process, a cut-off last line, a
 * second run and a path that cannot be written.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <signal.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "engine/time/Time.h"
#include "platform/analytics/AnalyticsEventLine.h"
#include "platform/analytics/DesktopEventAnalytics.h"
#include "tests/support/EngineFixture.h"

namespace {

using platform::AnalyticsParameters;

// A file that does not exist gives an empty list, because the stream fails to open and getline
// stops at once. Tests can therefore read before the first flush.
std::vector<std::string> ReadLines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

struct FloatCase {
  float value;
  const char* text;
  // GoogleTest finds this through argument-dependent lookup and uses it to print the parameter;
  // otherwise it would show the raw bytes of the struct.
  friend void PrintTo(const FloatCase& c, std::ostream* os) { *os << c.text; }
};

class AnalyticsFloat : public ::testing::TestWithParam<FloatCase> {};

TEST_P(AnalyticsFloat, AlwaysHasADecimalPointAndReadsBackExactly) {
  const std::string text = platform::FormatAnalyticsFloat(GetParam().value);
  EXPECT_EQ(text, GetParam().text);
  // NaN and infinity are skipped here: their text is null, which std::stod cannot parse and would
  // answer with an exception.
  if (std::isfinite(GetParam().value)) {
    EXPECT_EQ(static_cast<float>(std::stod(text)), GetParam().value);
  }
}

INSTANTIATE_TEST_SUITE_P(Values, AnalyticsFloat,
                         ::testing::Values(FloatCase{1.0f, "1.0"}, FloatCase{0.1f, "0.1"}, FloatCase{-3.0f, "-3.0"},
                                           FloatCase{12.25f, "12.25"}, FloatCase{0.0f, "0.0"},
                                           FloatCase{1e20f, "1.0e+20"}, FloatCase{2.5e-7f, "2.5e-07"},
                                           FloatCase{std::numeric_limits<float>::quiet_NaN(), "null"},
                                           FloatCase{std::numeric_limits<float>::infinity(), "null"}));

TEST(AnalyticsEventLine, KeepsParameterOrderAndValueTypes) {
  const AnalyticsParameters params = {{"level_number", int32_t{1}},
                                      {"level_name", std::string("Level 02")},
                                      {"result", std::string("lose \"quoted\"\n")},
                                      {"time", 3.0f}};
  const std::string line = platform::FormatAnalyticsEventLine(1767225600000, "s1", "level_finish", params);
  EXPECT_EQ(line, R"({"time":1767225600000,"session":"s1","event":"level_finish","params":{"level_number":1,)"
                  R"("level_name":"Level 02","result":"lose \"quoted\"\n","time":3.0}})");
  // ordered_json keeps keys in the order of the text, whereas nlohmann::json sorts them. With the
  // plain type the check below would see level_name first.
  const auto j = nlohmann::ordered_json::parse(line);
  std::vector<std::string> keys;
  for (const auto& [k, v] : j["params"].items()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"level_number", "level_name", "result", "time"}));
  EXPECT_TRUE(j["params"]["level_number"].is_number_integer());
  EXPECT_TRUE(j["params"]["time"].is_number_float());
}

TEST(AnalyticsEventLine, ANameGivenTwiceKeepsItsPlaceAndTheLastValue) {
  // The second a overwrites the value 1 with 3 but stays ahead of b, so the object never holds the
  // same key twice.
  const AnalyticsParameters params = {{"a", int32_t{1}}, {"b", int32_t{2}}, {"a", int32_t{3}}};
  EXPECT_EQ(platform::FormatAnalyticsEventLine(0, "s", "e", params),
            R"({"time":0,"session":"s","event":"e","params":{"a":3,"b":2}})");
  EXPECT_EQ(platform::FormatAnalyticsEventLine(0, "s", "meta_enter", {}),
            R"({"time":0,"session":"s","event":"meta_enter","params":{}})");
}

class DesktopEventAnalyticsTest : public ::testing::Test {
 protected:
  // The fixed clock makes the time field exact. The clock is global, so TearDown puts the system
  // clock back for later tests.
  void SetUp() override { engine::Time::SetClock(std::make_shared<engine::ManualClock>(1767225600000)); }
  void TearDown() override { engine::Time::SetClock(std::make_shared<engine::SystemClock>()); }
  testing_support::TempDir dir;
  std::string path() const { return dir.path() + "/analytics.jsonl"; }
};

TEST_F(DesktopEventAnalyticsTest, NothingIsWrittenBeforeAFlush) {
  platform::DesktopEventAnalytics analytics(dir.path());
  analytics.ReportEvent("level_start", {{"level_number", int32_t{1}}});
  EXPECT_TRUE(ReadLines(path()).empty());
  analytics.Flush();
  const auto lines = ReadLines(path());
  ASSERT_EQ(lines.size(), 1u);
  const auto j = nlohmann::json::parse(lines[0]);
  EXPECT_EQ(j["time"], 1767225600000);
  EXPECT_EQ(j["session"], analytics.session());
  EXPECT_EQ(j["event"], "level_start");
  EXPECT_EQ(j["params"]["level_number"], 1);
}

// ASSERT_EXIT runs the block in a child process, and the parent then reads the file. SIGKILL ends
// the child without running destructors, so the fourth event, still buffered, cannot be written by
// the flush on destruction. Only the 3 flushed lines remain.
TEST_F(DesktopEventAnalyticsTest, FlushedLinesSurviveACrash) {
  // The child reports, flushes, reports once more without flushing, and is killed.
  ASSERT_EXIT(
      {
        platform::DesktopEventAnalytics analytics(dir.path());
        for (int i = 1; i <= 3; ++i)
          analytics.ReportEvent("level_finish", {{"level_number", int32_t{i}}, {"time", 1.5f * i}});
        analytics.Flush();
        analytics.ReportEvent("lost_in_the_crash");
        ::kill(::getpid(), SIGKILL);
      },
      ::testing::KilledBySignal(SIGKILL), "");
  const auto lines = ReadLines(path());
  ASSERT_EQ(lines.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    const auto j = nlohmann::ordered_json::parse(lines[i]);
    EXPECT_EQ(j["event"], "level_finish");
    EXPECT_EQ(j["params"]["level_number"], i + 1);
    EXPECT_TRUE(j["params"]["time"].is_number_float());
  }
}

TEST_F(DesktopEventAnalyticsTest, ATornLastLineIsClosedBeforeNewEvents) {
  // The text has no closing brace and no newline, like a write that was interrupted. Appending
  // straight after it would join the new event to the broken line and lose both.
  std::ofstream(path()) << R"({"time":1,"session":"old","event":"level_start")";  // cut mid-line
  {
    platform::DesktopEventAnalytics analytics(dir.path());
    analytics.ReportEvent("level_start");
  }  // destruction flushes
  const auto lines = ReadLines(path());
  ASSERT_EQ(lines.size(), 2u);
  // The torn line stays in the file as it was and is still not valid JSON; it is only separated
  // from the next event.
  EXPECT_FALSE(nlohmann::json::accept(lines[0]));
  EXPECT_EQ(nlohmann::json::parse(lines[1])["event"], "level_start");
}

TEST_F(DesktopEventAnalyticsTest, RunsAppendToTheSameFile) {
  for (int run = 0; run < 2; ++run) {
    platform::DesktopEventAnalytics analytics(dir.path());
    analytics.ReportEvent("meta_enter", {{"level_number", int32_t{run}}});
    analytics.Flush();
  }
  const auto lines = ReadLines(path());
  // Two lines mean that the second run appended, and the value 1 in the last one shows that they
  // are in order of the runs.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(nlohmann::json::parse(lines[1])["params"]["level_number"], 1);
}

TEST_F(DesktopEventAnalyticsTest, AnUnwritableFileIsReportedAndEventsAreKept) {
  testing_support::LogCapture errors(2);
  platform::DesktopEventAnalytics analytics(dir.path() + "/missing-dir");
  analytics.ReportEvent("level_start");
  // The directory does not exist, so the file cannot be opened. The event stays in the buffer
  // after the failed flush, where a later flush can try it again.
  EXPECT_FALSE(analytics.FlushAndCheck());
  EXPECT_EQ(analytics.bufferedCount(), 1u);
  EXPECT_EQ(errors.count(), 1u);
}

}  // namespace
