/*
 * Turns game moments into analytics events. Each reporting method builds a small parameter map,
 * and LogEvent sends it to the platform service, copies it to the log and flushes. Level data is
 * read from the saves at the moment of the call, so calling before or after the saved progress
 * changes gives different values.
 */
#include "engine/data/ComponentRegistry.h"
#include "game/services/EventsAnalytics.h"

#include "engine/core/Singleton.h"
#include "engine/log/Log.h"
#include "game/core/LevelScenes.h"
#include "game/core/Saves.h"
#include "game/services/LevelName.h"
#include "platform/Services.h"
#include "platform/analytics/EventAnalyticsService.h"

namespace game {

void EventsAnalytics::Awake() { engine::SingletonAwake(this, _instance); }

std::string EventsAnalytics::BossGetCoinsPlacement(int multiplier) {
  std::string placement = BOSS_GET_COINS;
  // The template must contain "{0}": without it find returns npos and replace throws. A multiplier
  // of 3 puts "3" in place of those three characters; the constant itself is untouched, since this
  // is a copy.
  placement.replace(placement.find("{0}"), 3, std::to_string(multiplier));
  return placement;
}

void EventsAnalytics::LevelStart() {
  const int level = Saves::LevelComplete().Value();
  const platform::AnalyticsParameters data = {{LEVEL_NUMBER, int32_t{LevelNumber(level)}}, {LEVEL_NAME, LevelName(level)}};
  LogEvent(LEVEL_START, &data);
}

// A loss and a win send the same LEVEL_FINISH event; the RESULT parameter tells them apart.
void EventsAnalytics::LevelLose(float time) {
  const int level = Saves::LevelComplete().Value();
  const platform::AnalyticsParameters data = {{LEVEL_NUMBER, int32_t{LevelNumber(level)}},
                                              {LEVEL_NAME, LevelName(level)},
                                              {RESULT, std::string(LEVEL_LOSE)},
                                              {TIME, time}};
  LogEvent(LEVEL_FINISH, &data);
}

void EventsAnalytics::LevelWin(float time) {
  const int level = Saves::LevelComplete().Value();
  const platform::AnalyticsParameters data = {{LEVEL_NUMBER, int32_t{level}},
                                              {LEVEL_NAME, LevelName(level)},
                                              {RESULT, std::string(LEVEL_WIN)},
                                              {TIME, time}};
  LogEvent(LEVEL_FINISH, &data);
}

// The boss kind is the parameter's key and the level number its value, so all kinds share one
// event.
void EventsAnalytics::BossKill(const char* parameter) {
  const platform::AnalyticsParameters data = {{parameter, int32_t{LevelNumber(Saves::LevelComplete().Value())}}};
  LogEvent(BOSS_KILL, &data);
}

void EventsAnalytics::BossWinScanner() { BossKill(PRINTER); }
void EventsAnalytics::BossWinPress() { BossKill(PRESS); }
void EventsAnalytics::BossWinHand() { BossKill(HAND); }
void EventsAnalytics::BossWinWeapon() { BossKill(WEAPON); }

void EventsAnalytics::MetaEnter() {
  const platform::AnalyticsParameters data = {{LEVEL_NUMBER, int32_t{LevelNumber(Saves::LevelComplete().Value())}}};
  LogEvent(META_ENTER, &data);
}

void EventsAnalytics::MetaExit(float timer, bool isDoor, int buildCount) {
  // The exit route is sent as text, DOOR or BUTTON, beside the time and the building count.
  const platform::AnalyticsParameters data = {
      {EXIT, std::string(isDoor ? DOOR : BUTTON)}, {TIME, timer}, {BUILDINGS, int32_t{buildCount}}};
  LogEvent(META_EXIT, &data);
}

void EventsAnalytics::MetaBuild(bool isForBucks) {
  // The way of paying is carried by the key; the value is a constant 1.
  const platform::AnalyticsParameters data = {{isForBucks ? META_BUILD_MONEY : META_BUILD_RV, int32_t{1}}};
  LogEvent(META_BUILD, &data);
}

// A null pointer means an event without parameters. The map is the caller's local variable, passed
// on by reference during this call.
void EventsAnalytics::LogEvent(const std::string& id, const platform::AnalyticsParameters* data) {
  auto& service = platform::Services::EventAnalytics();
  if (data) {
    service.ReportEvent(id, *data);
    // Writes one log line per parameter, so MetaExit gives three lines for a single reported
    // event.
    for (const auto& [key, value] : *data)
      engine::Log::Info("LogEvent: {} key: {} value: {}", id, key, platform::AnalyticsValueText(value));
  } else {
    service.ReportEvent(id);
    engine::Log::Info("LogEvent: {}", id);
  }
  // Flushing after each event avoids leaving it queued until a later one.
  service.Flush();
}

PLIMSETT_REGISTER_COMPONENT(EventsAnalytics)

}  // namespace game
