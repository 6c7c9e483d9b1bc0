/*
 * Gives gameplay code one method per milestone, such as a level start, a boss kill or a meta
 * visit, so callers pass plain values instead of event names and parameter keys. The string
 * constants are public, so other code can use the same spellings, and LogEvent takes any event id
 * with optional parameters. Callers reach the component through the static Instance().
 */
#pragma once
// The game's single sender of analytics events, and the names that reach the services:
// event and parameter names, parameter values and advertisement placements.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "platform/analytics/AnalyticsParameters.h"

namespace game {

class EventsAnalytics : public engine::Component {
  PLIMSETT_COMPONENT(EventsAnalytics)

 public:
  // Renaming one of these constants touches only code, but changing its text makes the services
  // receive a different name.
  static constexpr const char* LEVEL_START = "level_start";
  static constexpr const char* LEVEL_FINISH = "level_finish";
  static constexpr const char* BOSS_KILL = "boss_kill_method";
  static constexpr const char* META_ENTER = "meta_enter";
  static constexpr const char* META_EXIT = "meta_exit";
  static constexpr const char* META_BUILD = "meta_build";
  static constexpr const char* LEVEL_NUMBER = "level_number";
  static constexpr const char* LEVEL_NAME = "level_name";
  static constexpr const char* RESULT = "result";
  static constexpr const char* TIME = "time";
  static constexpr const char* EXIT = "exit";
  static constexpr const char* BUILDINGS = "buildings";
  static constexpr const char* PRINTER = "printer";
  static constexpr const char* PRESS = "press";
  static constexpr const char* HAND = "hand";
  static constexpr const char* WEAPON = "weapon";
  static constexpr const char* META_BUILD_MONEY = "meta_build_money";
  static constexpr const char* META_BUILD_RV = "meta_build_RV";
  static constexpr const char* LEVEL_WIN = "win";
  static constexpr const char* LEVEL_LOSE = "lose";
  static constexpr const char* DOOR = "door";
  static constexpr const char* BUTTON = "button";
  static constexpr const char* INTERSTITIOANAL_WIN = "int_win";
  static constexpr const char* META_INTER = "meta_inter";
  static constexpr const char* SHOP_COINS = "shop_get_coins";
  static constexpr const char* GIFT_BOX = "gift_get";
  // A template, not a finished name: {0} marks where the multiplier goes, so 5 gives
  // "boss_get_5_coins". BossGetCoinsPlacement returns the finished name.
  static constexpr const char* BOSS_GET_COINS = "boss_get_{0}_coins";
  static constexpr const char* MULTIPLIER = "multiplier";
  static constexpr const char* OPEN_PLACE = "open_meta_place";
  static constexpr const char* META_BONUS_CHEST = "meta_bonus_chest";

  // The reference starts empty, so the result can be null and callers must check it.
  static EventsAnalytics* Instance() { return _instance.get(); }

  void LevelStart();
  void LevelLose(float time);
  // After the win was counted: the level number is the new LevelComplete.
  void LevelWin(float time);
  void BossWinScanner();
  void BossWinPress();
  void BossWinHand();
  void BossWinWeapon();
  void MetaEnter();
  void MetaExit(float timer, bool isDoor, int buildCount);
  void MetaBuild(bool isForBucks);
  void LogEvent(const std::string& id, const platform::AnalyticsParameters* data = nullptr);

  // The placement name of a boss-coins multiplier ("boss_get_3_coins").
  static std::string BossGetCoinsPlacement(int multiplier);

  void Awake() override;

 private:
  // Private, so outside callers report a boss kill through one of the four BossWin methods and
  // cannot pass a parameter of their own here.
  void BossKill(const char* parameter);
  // Being inline, it is defined here once for the whole program, with no separate definition in a
  // source file.
  static inline engine::Ref<EventsAnalytics> _instance;
};

}  // namespace game
