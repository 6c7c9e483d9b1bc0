#pragma once
// The bot's shopping: on the start screen, when the store button wears its "affordable" badge,
// the bot opens the store, buys with the random "open" button, taps the new weapon's cell to
// hold it, closes the store and plays on with it. It only looks at the screen and names what
// to tap; the bot's own reaction time and taps do the rest.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "game/autoplay/BotErrand.h"

namespace game {

// What the shopper can see. The default reads the game's screens.
struct StoreSight {
  std::function<bool(const std::string& name)> canTap;  // a UI object of that name takes a tap now
  std::function<bool()> badgeShown;                     // the store button's badge is up
  // Cells (by object name) showing the lights of a weapon unlocked during this visit.
  std::function<std::vector<std::string>()> newWeaponCells;
  static StoreSight OfTheScreen();
};

class StoreShopper final : public engine::EngineSystem, public BotErrand {
 public:
  static constexpr double ROULETTE_TIMEOUT = 6.0;    // real seconds to wait for the new weapon
  static constexpr double STEP_TIMEOUT = 10.0;       // real seconds any one step may take
  static constexpr double START_GONE_SECONDS = 1.0;  // real seconds without a start screen: a new showing

  explicit StoreShopper(StoreSight sight = StoreSight::OfTheScreen());

  std::string NextTap() override;
  void Tapped(const std::string& name) override;
  int bought() const { return _bought; }

  const char* SystemName() const override { return "StoreShopper"; }
  void OnDumpState(nlohmann::json& state) override;

 private:
  enum class Step { Outside, Entering, Buying, WaitingForWeapon, Selecting, Closing };

  StoreSight _sight;
  Step _step = Step::Outside;
  Step _lastStep = Step::Outside;
  double _stepSince = 0.0;  // real seconds
  bool _visitedThisShowing = false;  // one visit per showing of the start screen
  double _rouletteStartedAt = 0.0;   // real seconds
  double _startGoneSince = -1.0;     // real seconds; < 0 while the start screen is up
  std::vector<std::string> _known;  // new-weapon cells seen this visit
  std::string _newCell;             // the cell of the weapon just bought
  int _bought = 0;
  int _visits = 0;
};

}  // namespace game
