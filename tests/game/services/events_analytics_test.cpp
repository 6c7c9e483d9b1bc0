/*
 * Checks the names, parameters and flushing of analytics events. The fixture puts a fake service
 * in place of the real one and adds the sender component; each test calls a sender method and
 * compares the last recorded event, flattened to one line of text. Level numbers come from the
 * saved count of completed levels, so the tests change that save before the call they check.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "engine/core/GameObject.h"
#include "game/core/Saves.h"
#include "game/services/EventsAnalytics.h"
#include "platform/testing/FakeServices.h"
#include "tests/support/EngineFixture.h"

using namespace game;

namespace {

class EventsAnalyticsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    _fakes = std::make_unique<platform::testing::FakeServices>();
    _sender = engine::GameObject::Create("EventsAnalytics")->AddComponent<EventsAnalytics>();
  }
  void TearDown() override {
    // The engine goes down first, so the fakes still exist while its objects are destroyed.
    EngineTest::TearDown();
    _fakes.reset();
  }
  // "name: key=value, key=value" of the last event.
  std::string Last() const {
    const auto* e = _fakes->eventAnalytics->Last();
    if (!e) return "";
    std::string s = e->name + ":";
    for (const auto& [k, v] : e->parameters) {
      s += " " + k + "=";
      // The prefix keeps the stored type visible: an integer 1 reads "i1" and a float "f1.000000",
      // so a parameter sent with the wrong type fails the comparison.
      if (auto* i = std::get_if<int32_t>(&v)) s += "i" + std::to_string(*i);
      else if (auto* f = std::get_if<float>(&v)) s += "f" + std::to_string(*f);
      else s += "'" + std::get<std::string>(v) + "'";
    }
    return s;
  }
  std::unique_ptr<platform::testing::FakeServices> _fakes;
  EventsAnalytics* _sender = nullptr;
};

TEST_F(EventsAnalyticsTest, LevelEventsCarryTheLevelNumberAndName) {
  _sender->LevelStart();
  EXPECT_EQ(Last(), "level_start: level_number=i1 level_name='Level 02'");
  _sender->LevelLose(12.5f);
  EXPECT_EQ(Last(), "level_finish: level_number=i1 level_name='Level 02' result='lose' time=f12.500000");
  Saves::LevelComplete().Add(1);  // the win is counted before it is reported
  // A start or a loss reports the completed count plus one, but a win reports the count itself.
  // With the count raised from 0 to 1 just above, all three events of this level carry number 1.
  _sender->LevelWin(8.25f);
  EXPECT_EQ(Last(), "level_finish: level_number=i1 level_name='Level 12' result='win' time=f8.250000");
  // Each of the three events was flushed on its own.
  EXPECT_EQ(_fakes->eventAnalytics->flushCalls, 3);
}

TEST_F(EventsAnalyticsTest, BossAndOfficeEvents) {
  // Four completed levels make the current one number 5, the value the events below carry.
  Saves::LevelComplete().SetValue(4);
  _sender->BossWinScanner();
  // The scanner kill is sent under the key "printer"; the method name and the key differ.
  EXPECT_EQ(Last(), "boss_kill_method: printer=i5");
  _sender->BossWinPress();
  EXPECT_EQ(Last(), "boss_kill_method: press=i5");
  _sender->BossWinHand();
  EXPECT_EQ(Last(), "boss_kill_method: hand=i5");
  _sender->BossWinWeapon();
  EXPECT_EQ(Last(), "boss_kill_method: weapon=i5");
  _sender->MetaEnter();
  EXPECT_EQ(Last(), "meta_enter: level_number=i5");
  _sender->MetaExit(30.0f, true, 2);
  EXPECT_EQ(Last(), "meta_exit: exit='door' time=f30.000000 buildings=i2");
  _sender->MetaExit(4.5f, false, 0);
  EXPECT_EQ(Last(), "meta_exit: exit='button' time=f4.500000 buildings=i0");
  _sender->MetaBuild(true);
  // The flag picks the parameter key, not its value: both ways of paying send 1.
  EXPECT_EQ(Last(), "meta_build: meta_build_money=i1");
  _sender->MetaBuild(false);
  EXPECT_EQ(Last(), "meta_build: meta_build_RV=i1");
}

TEST_F(EventsAnalyticsTest, LogEventWithoutDataAndTheLogLines) {
  testing_support::LogCapture log(0);
  _sender->LogEvent("custom");
  ASSERT_NE(_fakes->eventAnalytics->Last(), nullptr);
  // An event without data takes the call that has no parameter list, rather than sending an empty
  // one.
  EXPECT_FALSE(_fakes->eventAnalytics->Last()->withParameters);
  EXPECT_TRUE(log.Contains("LogEvent: custom"));
  _sender->LevelStart();
  // Logging writes a separate line for each parameter, so one event with two parameters is looked
  // for twice.
  EXPECT_TRUE(log.Contains("LogEvent: level_start key: level_number value: 1"));
  EXPECT_TRUE(log.Contains("LogEvent: level_start key: level_name value: Level 02"));
}

TEST(EventsAnalyticsNames, PlacementOfTheBossCoinsMultiplier) {
  EXPECT_EQ(EventsAnalytics::BossGetCoinsPlacement(3), "boss_get_3_coins");
  EXPECT_STREQ(EventsAnalytics::INTERSTITIOANAL_WIN, "int_win");
  EXPECT_STREQ(EventsAnalytics::META_BUILD_RV, "meta_build_RV");
}

}  // namespace
