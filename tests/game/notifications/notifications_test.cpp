/*
 * Checks how the daily reminder notifications are worded, timed, ordered and validated. Planning
 * turns a start time, a message pool and a day count into a series of fire times and pool items;
 * scheduling hands that series to a notification service, here a recording fake, or the desktop
 * one where saved data matters. Local times are built and read back with two helpers that depend
 * on the process's time zone, so a test that names a zone must set it before the first conversion.
 * The last part writes a small content folder and runs the validator over it.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/data/ContentValidator.h"
#include "engine/time/Time.h"
#include "game/notifications/NotificationItem.h"
#include "game/notifications/NotificationTime.h"
#include "game/notifications/NotificationsController.h"
#include "game/prefabs/FieldWiring.h"
#include "platform/notifications/DesktopLocalNotifications.h"
#include "engine/log/Log.h"
#include "platform/testing/FakeServices.h"
#include "tests/support/EngineFixture.h"

using game::NotificationItem;
using game::NotificationsController;

namespace {

// Local-time arithmetic is checked in a named zone whatever the machine's zone is.
class ZoneScope {
 public:
  explicit ZoneScope(const char* zone) {
    // TZ belongs to the whole process, so the old value is kept and put back at the end of the
    // scope; tzset makes the C library read the change.
    if (const char* old = std::getenv("TZ")) _old = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~ZoneScope() {
    // Without a remembered value TZ is removed again, so later tests do not stay in this scope's
    // zone.
    if (_old.empty()) unsetenv("TZ");
    else setenv("TZ", _old.c_str(), 1);
    tzset();
  }

 private:
  std::string _old;
};

int64_t LocalMillis(int year, int month, int day, int hour, int minute) {
  std::tm tm{};
  // tm counts years from 1900 and months from 0, so March 2026 is stored as 126 and 2.
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  // -1 lets mktime work out whether summer time applies on that date; a fixed 0 would shift summer
  // dates by an hour.
  tm.tm_isdst = -1;
  return static_cast<int64_t>(std::mktime(&tm)) * 1000;
}

std::tm Local(int64_t millis) {
  const std::time_t t = static_cast<std::time_t>(millis / 1000);
  std::tm tm{};
  localtime_r(&t, &tm);
  return tm;
}

class NotificationsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    _fakes = std::make_unique<platform::testing::FakeServices>();
  }
  void TearDown() override {
    // The engine is torn down first, so components that are shutting down still find the fakes.
    EngineTest::TearDown();
    _fakes.reset();
  }
  // The controller schedules when it first runs, not on being added, so setting the fields after
  // AddComponent is in time. Tests that do not tick call ScheduleSeries themselves and see just
  // that series.
  NotificationsController* Make(int items, int days, int hour = 19, int minute = 30) {
    nlohmann::json pool = nlohmann::json::array();
    for (int i = 0; i < items; ++i)
      pool.push_back({{"_title", "Title " + std::to_string(i)}, {"_text", "Text " + std::to_string(i) + " :fire:"}});
    auto* c = engine::GameObject::Create("Notifications")->AddComponent<NotificationsController>();
    EXPECT_TRUE(game::SetFields(*c, {{"_notifications", pool}, {"_repeatListTimes", days}, {"_hour", hour},
                                     {"_minute", minute}, {"_androidColor", "#FF8000"}}));
    return c;
  }
  platform::testing::RecordingLocalNotifications& service() { return *_fakes->notifications; }

  std::unique_ptr<platform::testing::FakeServices> _fakes;
};

TEST(NotificationItemTest, EmojiCodesAreReplacedEverywhereAndPlainTextIsKept) {
  // The table covers codes side by side, a code that expands to several code points, and an
  // unknown code, which stays as written.
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"Hi :wave:", "Hi \U0001F44B"},
      {"No codes here", "No codes here"},
      {":fire::fire: hot", "\U0001F525\U0001F525 hot"},
      {"run :woman-running:!", "run \U0001F3C3\u200D\u2640\uFE0F!"},
      {":glowing-star: vs :zvezdnyj-udar:", "\U0001F929 vs \U0001F31F"},
      {":fac-with-hand-over-mouth:", "\U0001F92D"},
      {":unknown: stays", ":unknown: stays"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(NotificationItem::Localize(c.in), c.out) << c.in;
  NotificationItem item{"Back :crown:", "Come :wave:"};
  EXPECT_EQ(item.Title(), "Back \U0001F451");
  EXPECT_EQ(item.Text(), "Come \U0001F44B");
}

TEST(NotificationTimeTest, TheSameWallClockTimeOnEachFollowingDayAcrossSummerTime) {
  ZoneScope zone("Europe/Berlin");
  // Saturday 28 March 2026, 10:15; clocks go forward in the night to Sunday.
  const int64_t now = LocalMillis(2026, 3, 28, 10, 15);
  // Day 1 has just 23 hours. Adding 24 hours to 19:30 on the 28th would give 20:30 on the 29th, so
  // the clock time must be rebuilt on the calendar day.
  for (int day = 1; day <= 3; ++day) {
    const std::tm tm = Local(game::LocalTimeOnDay(now, day, 19, 30));
    EXPECT_EQ(tm.tm_mday, 28 + day);
    EXPECT_EQ(tm.tm_hour, 19);
    EXPECT_EQ(tm.tm_min, 30);
  }
  // An hour past the day's end carries over to the next day.
  const std::tm late = Local(game::LocalTimeOnDay(now, 1, 25, 0));
  EXPECT_EQ(late.tm_mday, 30);
  EXPECT_EQ(late.tm_hour, 1);
}

TEST_F(NotificationsTest, AStartSchedulesOneMessageADayAtTheSetTimeOnTheChannel) {
  ZoneScope zone("America/New_York");
  auto* c = Make(5, 3);
  const int64_t now = LocalMillis(2026, 6, 10, 23, 50);  // late in the evening: the first is tomorrow
  ASSERT_TRUE(c->ScheduleSeries(service(), now));
  ASSERT_EQ(service().channels.size(), 1u);
  EXPECT_EQ(service().channels[0].id, "plimsett_channel");
  EXPECT_EQ(service().channels[0].name, "Plimsett");
  EXPECT_EQ(service().channels[0].importance, 3);
  EXPECT_EQ(service().channels[0].description, "Game notifications");
  ASSERT_EQ(service().notifications.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    const auto& s = service().notifications[i];
    EXPECT_EQ(s.channelId, "plimsett_channel");
    const std::tm tm = Local(s.notification.fireTimeUnixMillis);
    // tm_mon counts from 0, so 5 is June. With a start on the 10th, the three messages fall on the
    // 11th, 12th and 13th.
    EXPECT_EQ(tm.tm_mon, 5);
    EXPECT_EQ(tm.tm_mday, 11 + static_cast<int>(i));
    EXPECT_EQ(tm.tm_hour, 19);
    EXPECT_EQ(tm.tm_min, 30);
    EXPECT_EQ(s.notification.smallIcon, "icon_0");
    // Green is 0x80 in #FF8000, so 128 of 255.
    EXPECT_FLOAT_EQ(s.notification.color.g, 128.0f / 255.0f);
    EXPECT_EQ(s.notification.text.find(":fire:"), std::string::npos) << "codes are replaced before scheduling";
    EXPECT_NE(s.notification.text.find("\U0001F525"), std::string::npos);
  }
}

TEST_F(NotificationsTest, NoMessageRepeatsBeforeThePoolIsUsedUpAndNoneTwiceInARow) {
  // Four messages over eleven days make passes of 4, 4 and 3, so the last pass is a short one.
  auto* c = Make(4, 11);
  const int64_t now = LocalMillis(2026, 2, 1, 9, 0);
  // The order depends on the start time, so 40 starts an hour apart are tried; a single one could
  // pass by luck.
  for (int64_t start = now; start < now + 40 * 3600'000LL; start += 3600'000LL) {
    const auto series = c->PlanSeries(start);
    ASSERT_EQ(series.size(), 11u);
    for (size_t pass = 0; pass < series.size(); pass += 4) {
      std::set<int> seen;
      for (size_t i = pass; i < std::min(series.size(), pass + 4); ++i)
        EXPECT_TRUE(seen.insert(series[i].item).second) << "item " << series[i].item << " again within a pass";
    }
    // Neighbours are compared across the whole series, which catches what the pass check cannot:
    // an item that ends one pass and opens the next, as at positions 3 and 4.
    for (size_t i = 1; i < series.size(); ++i) EXPECT_NE(series[i].item, series[i - 1].item);
  }
}

TEST_F(NotificationsTest, TheOrderFollowsTheStartTime) {
  auto* c = Make(12, 7);
  const int64_t now = LocalMillis(2026, 2, 1, 9, 0);
  auto items = [&](int64_t at) {
    std::vector<int> out;
    for (const auto& p : c->PlanSeries(at)) out.push_back(p.item);
    return out;
  };
  // Planning twice from one start gives the same order, which lets another test replan a series
  // and compare it with what was stored.
  EXPECT_EQ(items(now), items(now));
  std::set<std::vector<int>> orders;
  for (int i = 0; i < 10; ++i) orders.insert(items(now + i * 1000));
  // Two draws may coincide by chance, so more than five different orders out of ten is enough.
  EXPECT_GT(orders.size(), 5u) << "starts a second apart draw different orders";
}

TEST_F(NotificationsTest, ALaterStartReplacesTheEarlierSeries) {
  auto* c = Make(12, 7);
  testing_support::TempDir dir;
  const int64_t morning = LocalMillis(2026, 4, 2, 8, 0), evening = LocalMillis(2026, 4, 2, 18, 0);
  // The service drops notifications whose time has passed: it lives on the same day.
  engine::Time::SetClock(std::make_shared<engine::ManualClock>(evening));
  {
    // The block ends the first service before another opens the folder, so what is read below came
    // from disk.
    platform::DesktopLocalNotifications desktop(dir.path());
    ASSERT_TRUE(c->ScheduleSeries(desktop, morning));
    ASSERT_TRUE(c->ScheduleSeries(desktop, evening));
    desktop.Save();
  }
  platform::DesktopLocalNotifications reopened(dir.path());
  // The clock is handed back only after loading, since under the real date the stored times could
  // have passed and would be dropped.
  engine::Time::SetClock(nullptr);
  const auto& kept = reopened.schedule().notifications;
  ASSERT_EQ(kept.size(), 7u);
  const auto planned = c->PlanSeries(evening);
  for (size_t i = 0; i < kept.size(); ++i) {
    EXPECT_EQ(kept[i].notification.title, c->Pool()[static_cast<size_t>(planned[i].item)].Title());
    EXPECT_EQ(kept[i].notification.fireTimeUnixMillis, planned[i].fireTimeMillis);
  }
}

TEST_F(NotificationsTest, ASeriesHoldsAtMostAYearOfDays) {
  // A damaged day count once planned a billion notifications and never finished starting.
  const struct {
    int days;
    size_t scheduled;
    bool warned;
  } cases[] = {{-5, 0, false}, {0, 0, false}, {3, 3, false}, {365, 365, false},
               {366, 365, true}, {1000000000, 365, true}, {INT_MAX, 365, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.days);
    auto* controller = Make(5, c.days);
    service().notifications.clear();
    testing_support::LogCapture warnings(static_cast<int>(engine::LogLevel::Warning));
    // A series of no days still counts as success, unlike an empty pool, for which ScheduleSeries
    // returns false.
    EXPECT_TRUE(controller->ScheduleSeries(service(), LocalMillis(2026, 3, 1, 12, 0)));
    EXPECT_EQ(service().notifications.size(), c.scheduled);
    EXPECT_EQ(warnings.Contains("365 scheduled"), c.warned);
  }
}

TEST_F(NotificationsTest, AnEmptyPoolSchedulesNothingAndSaysWhy) {
  auto* c = Make(0, 7);
  testing_support::LogCapture errors(static_cast<int>(engine::LogLevel::Error));
  EXPECT_FALSE(c->ScheduleSeries(service(), LocalMillis(2026, 1, 5, 12, 0)));
  EXPECT_TRUE(service().notifications.empty());
  EXPECT_EQ(service().cancelAllCalls, 1) << "the old series is cancelled all the same";
  ASSERT_EQ(errors.count(), 1u);
  EXPECT_TRUE(errors.Contains("pool is empty"));
  EXPECT_TRUE(errors.Contains("system language"));
}

TEST_F(NotificationsTest, TheComponentSchedulesWhenItFirstRunsFromTheInjectedClock) {
  ZoneScope zone("UTC");
  engine::Time::SetClock(std::make_shared<engine::ManualClock>(LocalMillis(2026, 7, 4, 12, 0)));
  Make(12, 7, 8, 5);
  Tick();
  // Reset before the checks, because a failed ASSERT leaves the test at once and the manual clock
  // would stay on for later tests.
  engine::Time::SetClock(nullptr);
  ASSERT_EQ(service().notifications.size(), 7u);
  EXPECT_EQ(service().cancelAllCalls, 1);
  const std::tm first = Local(service().notifications.front().notification.fireTimeUnixMillis);
  EXPECT_EQ(first.tm_mday, 5);
  EXPECT_EQ(first.tm_hour, 8);
  EXPECT_EQ(first.tm_min, 5);
}

// A content folder whose start-up scene holds one notifications controller.
class NotificationsContentCheckTest : public testing_support::EngineTest {
 protected:
  testing_support::TempDir content;
  engine::EngineConfig MakeConfig() override {
    auto c = EngineTest::MakeConfig();
    c.contentDir = content.path();
    return c;
  }
  std::string Validate(const std::string& fields) {
    std::filesystem::create_directories(content.path() + "/scenes");
    // The streams are temporaries that close at the end of their statement, so both files are
    // complete on disk before the validator reads them.
    std::ofstream(content.path() + "/scenes/build.json") << R"({"scenes": ["startup.json"]})";
    std::ofstream(content.path() + "/scenes/startup.json")
        << R"({"name": "Startup", "objects": [{"name": "Notifications", "components": [)"
           R"({"type": "NotificationsController", )" + fields + "}]}]}";
    std::string all;
    for (const auto& e : engine::ContentValidator::ValidateAll().errors) all += e.ToString() + "\n";
    return all;
  }
};

TEST_F(NotificationsContentCheckTest, EachFaultOfTheSeriesIsNamed) {
  const char* POOL = R"("_notifications": [{"_title": "Hi", "_text": "Back :fire:"}])";
  // The first case sits on the upper limits and must pass; the three after it go one step outside
  // a range, with 366 days, hour 24 and minute -1.
  const struct {
    std::string fields;
    std::string fault;  // empty: passes
  } cases[] = {
      {std::string(POOL) + R"(, "_repeatListTimes": 365, "_hour": 23, "_minute": 59)", ""},
      {std::string(POOL) + R"(, "_repeatListTimes": 366)", "'_repeatListTimes': 366 days is more than a series holds"},
      {std::string(POOL) + R"(, "_hour": 24)", "'_hour': 24 is not an hour"},
      {std::string(POOL) + R"(, "_minute": -1)", "'_minute': -1 is not a minute"},
      {R"("_notifications": [], "_repeatListTimes": 2)", "no messages to schedule"},
      {R"("_notifications": [{"_title": "Hi", "_text": ":typo:"}])", "unknown emoji code :typo:"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fields);
    const std::string all = Validate(c.fields);
    // The bare folder may bring errors of its own, so passing means that none of them names this
    // controller.
    if (c.fault.empty()) EXPECT_EQ(all.find("NotificationsController"), std::string::npos) << all;
    else EXPECT_NE(all.find(c.fault), std::string::npos) << all;
  }
}

}  // namespace
