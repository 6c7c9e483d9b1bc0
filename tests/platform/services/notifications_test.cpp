/*
 * Covers how a notification schedule survives from one service object to the next through a file
 * in the data directory. Several cases fill a service inside an inner block, let it be destroyed
 * there, and open a second one on the same directory to play the next run of the game. Time comes
 * from a manual clock installed for each test, so due dates do not depend on the real time.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/time/Time.h"
#include "platform/notifications/DesktopLocalNotifications.h"
#include "platform/notifications/NotificationSchedule.h"
#include "tests/support/EngineFixture.h"

namespace {

constexpr int64_t NOW = 1767225600000;  // 2026-01-01 00:00 UTC
constexpr int64_t DAY = 24 * 3600 * 1000;

const platform::NotificationChannel CHANNEL{"plimsett_channel", "Plimsett", 3, "Game notifications"};

// The text ends in U+1F525 as four UTF-8 bytes, so reading it back also covers a character outside
// the basic plane.
platform::LocalNotification Note(const std::string& title, int64_t fireTime) {
  return {title, "Come back! \xF0\x9F\x94\xA5", "icon_0", fireTime, engine::Color{1, 0.5f, 0, 1}};
}

class NotificationsTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Time::SetClock(clock); }
  // The clock is global to the process: without this, tests of other fixtures would go on with the
  // manual one.
  void TearDown() override { engine::Time::SetClock(std::make_shared<engine::SystemClock>()); }
  std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>(NOW);
  testing_support::TempDir dir;
};

TEST_F(NotificationsTest, TheScheduleIsKeptInTheDataDirectoryForTheNextRun) {
  {
    // No Save is called in this block, so the file must be written by the time the service is
    // destroyed.
    platform::DesktopLocalNotifications service(dir.path());
    service.CancelAll();
    ASSERT_TRUE(service.RegisterChannel(CHANNEL));
    EXPECT_EQ(service.Schedule(Note("Day 1", NOW + DAY), "plimsett_channel"), 1);
    EXPECT_EQ(service.Schedule(Note("Day 2", NOW + 2 * DAY), "plimsett_channel"), 2);
  }
  platform::DesktopLocalNotifications next(dir.path());
  const auto& s = next.schedule();
  ASSERT_EQ(s.notifications.size(), 2u);
  EXPECT_EQ(s.notifications[1].notification.title, "Day 2");
  EXPECT_EQ(s.notifications[1].notification.text, "Come back! \xF0\x9F\x94\xA5");
  EXPECT_EQ(s.notifications[1].notification.fireTimeUnixMillis, NOW + 2 * DAY);
  EXPECT_EQ(s.notifications[1].notification.color, (engine::Color{1, 0.5f, 0, 1}));
  ASSERT_EQ(s.channels.size(), 1u);
  EXPECT_EQ(s.channels[0].importance, 3);
  // Ids keep counting up across runs.
  EXPECT_EQ(next.Schedule(Note("Day 3", NOW + 3 * DAY), "plimsett_channel"), 3);
  next.CancelAll();
  // The service is still alive when the file is read again below, so its empty schedule is saved
  // explicitly.
  next.Save();
  EXPECT_TRUE(platform::DesktopLocalNotifications(dir.path()).schedule().notifications.empty());
}

TEST_F(NotificationsTest, RefusesUnknownChannelsAndBadImportance) {
  platform::DesktopLocalNotifications service(dir.path());
  testing_support::LogCapture errors(2);
  EXPECT_EQ(service.Schedule(Note("x", NOW + DAY), "plimsett_channel"), -1);
  EXPECT_FALSE(service.RegisterChannel({"", "No id", 3, ""}));
  EXPECT_FALSE(service.RegisterChannel({"loud", "Loud", 9, ""}));
  // One line for each refusal: the channel not registered, the empty id, and the importance of 9.
  EXPECT_EQ(errors.count(), 3u);
  EXPECT_TRUE(service.schedule().notifications.empty());
}

TEST_F(NotificationsTest, NotificationsDueWhileTheGameWasClosedAreDropped) {
  {
    platform::DesktopLocalNotifications service(dir.path());
    service.RegisterChannel(CHANNEL);
    service.Schedule(Note("Day 1", NOW + DAY), "plimsett_channel");
    service.Schedule(Note("Day 2", NOW + 2 * DAY), "plimsett_channel");
  }
  // Now one millisecond past the time of Day 1, which is therefore dropped, while Day 2 still has
  // DAY - 1 milliseconds to go.
  clock->Advance(DAY + 1);
  platform::DesktopLocalNotifications later(dir.path());
  ASSERT_EQ(later.schedule().notifications.size(), 1u);
  EXPECT_EQ(later.schedule().notifications[0].notification.title, "Day 2");
}

TEST_F(NotificationsTest, AnUnreadableScheduleIsMovedAsideAndTheServiceStartsEmpty) {
  const std::string path = dir.path() + "/notifications.json";
  std::ofstream(path) << "{\"channels\": [";
  testing_support::LogCapture errors(2);
  platform::DesktopLocalNotifications service(dir.path());
  EXPECT_EQ(errors.count(), 1u);
  EXPECT_TRUE(service.schedule().notifications.empty());
  EXPECT_TRUE(std::filesystem::exists(path + ".corrupt"));
  // With the damaged file out of the way, the service must still write a schedule that loads under
  // the original name.
  service.RegisterChannel(CHANNEL);
  service.Save();
  std::string error;
  EXPECT_TRUE(platform::NotificationSchedule::Load(path, error).has_value()) << error;
}

TEST_F(NotificationsTest, ListingPrintsTheScheduleSoonestFirst) {
  {
    platform::DesktopLocalNotifications service(dir.path());
    service.RegisterChannel(CHANNEL);
    // Scheduled in the reverse of their firing order, so a listing in the order of scheduling
    // would fail.
    service.Schedule(Note("Later", NOW + 2 * DAY), "plimsett_channel");
    service.Schedule(Note("Sooner", NOW + DAY), "plimsett_channel");
  }
  std::FILE* out = std::tmpfile();
  ASSERT_TRUE(platform::PrintNotificationSchedule(dir.path(), out));
  std::rewind(out);
  std::string text;
  // An int, because a char could not tell EOF from a byte of 0xFF.
  for (int c; (c = std::fgetc(out)) != EOF;) text += static_cast<char>(c);
  std::fclose(out);
  EXPECT_NE(text.find("2 notifications scheduled"), std::string::npos) << text;
  EXPECT_LT(text.find("Sooner"), text.find("Later")) << text;
  EXPECT_NE(text.find("2026-01-02 00:00 UTC"), std::string::npos) << text;
  EXPECT_NE(text.find("plimsett_channel"), std::string::npos) << text;
}

}  // namespace
