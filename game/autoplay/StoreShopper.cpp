/*
 * Walks one shopping trip through its steps, from the start screen into the store, through
 * purchase and selection, and out again. NextTap reads the screen through StoreSight and names the
 * object to tap, or nothing; the caller reports a tap made through Tapped. Entering and closing
 * advance by what the screen shows, while buying and selecting wait for that report.
 */
#include "game/autoplay/StoreShopper.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace game {

namespace {
constexpr const char* START = "StartButton";
constexpr const char* STORE = "StoreButton";
constexpr const char* OPEN = "OpenRandomButton";
constexpr const char* CLOSE = "CloseStoreButton";
constexpr const char* RATING = "CloseRateUs";
}  // namespace

// Each function looks its objects up by name on every call, so no pointer is kept across screen
// changes.
StoreSight StoreSight::OfTheScreen() {
  StoreSight sight;
  sight.canTap = [](const std::string& name) { return engine::Input::ResolveNamedPoint(name).has_value(); };
  sight.badgeShown = [] {
    engine::GameObject* button = engine::GameObject::Find(STORE);
    engine::Transform* badge = button ? button->transform()->Find("Badge") : nullptr;
    return badge && badge->gameObject()->activeInHierarchy();
  };
  sight.newWeaponCells = [] {
    std::vector<std::string> cells;
    engine::GameObject* pages = engine::GameObject::Find("Pages");
    if (!pages) return cells;
    for (engine::Transform* page : pages->transform()->children())
      for (engine::Transform* cell : page->children()) {
        engine::Transform* lights = cell->Find("Unlocked");
        if (lights && lights->gameObject()->activeInHierarchy()) cells.push_back(cell->gameObject()->name());
      }
    return cells;
  };
  return sight;
}

StoreShopper::StoreShopper(StoreSight sight) : _sight(std::move(sight)) {}

// The same name is returned call after call until the step moves on, so asking again before the
// tap is harmless. The rating request stops everything but not the step clock.
std::string StoreShopper::NextTap() {
  if (_sight.canTap(RATING)) return {};  // the rating request comes first
  const bool inStore = _sight.canTap(CLOSE);
  const double now = engine::Time::unscaledTime();
  // A step's time starts at the first call that finds it changed.
  if (_step != _lastStep) {
    _lastStep = _step;
    _stepSince = now;
  } else if (_step != Step::Outside && now - _stepSince > STEP_TIMEOUT) {
    // Whatever the screen shows, shopping must never keep the bot from playing.
    engine::Log::Warning("autoplay: shopping gave up waiting on the store's screen");
    // After falling back to Outside, _visitedThisShowing is still set, so the store is not tried
    // again at once.
    _step = inStore ? Step::Closing : Step::Outside;
  }
  switch (_step) {
    case Step::Outside:
      if (!_sight.canTap(START)) {
        // Gone for a while (not just between two screens): a level is being played.
        if (_startGoneSince < 0) _startGoneSince = now;
        // A start button missing for 0.4 seconds changes nothing; missing for 1.2 seconds, it
        // allows a new visit at the next showing.
        if (now - _startGoneSince > START_GONE_SECONDS) _visitedThisShowing = false;
        return {};
      }
      _startGoneSince = -1.0;
      if (_visitedThisShowing || !_sight.canTap(STORE) || !_sight.badgeShown()) return {};
      _visitedThisShowing = true;
      _step = Step::Entering;
      ++_visits;
      return STORE;
    case Step::Entering:
      if (!inStore) return STORE;  // until the store is open
      // Taken before buying, so cells already lit are not mistaken for the new weapon.
      _known = _sight.newWeaponCells();
      _step = Step::Buying;
      [[fallthrough]];
    case Step::Buying:
      if (_sight.canTap(OPEN)) return OPEN;
      _step = Step::Closing;  // not affordable after all: leave
      return CLOSE;
    case Step::WaitingForWeapon:
      for (const std::string& cell : _sight.newWeaponCells()) {
        if (std::find(_known.begin(), _known.end(), cell) != _known.end()) continue;
        _known.push_back(cell);
        _newCell = cell;
        ++_bought;
        engine::Log::Info("autoplay: bought the weapon of {} ({} so far)", cell, _bought);
        _step = Step::Selecting;
        return _newCell;
      }
      if (now - _rouletteStartedAt > ROULETTE_TIMEOUT) {
        engine::Log::Warning("autoplay: no new weapon came out of the store's roulette");
        _step = Step::Closing;
        return CLOSE;
      }
      return {};
    case Step::Selecting:
      return _newCell;  // until it has been tapped
    case Step::Closing:
      if (inStore) return CLOSE;
      _step = Step::Outside;
      return {};
  }
  return {};
}

// A report counts only if it fits the current step; others are ignored. The roulette's clock
// starts at the real tap, not when the tap was first asked for.
void StoreShopper::Tapped(const std::string& name) {
  if (_step == Step::Buying && name == OPEN) {
    _step = Step::WaitingForWeapon;
    _rouletteStartedAt = engine::Time::unscaledTime();
  } else if (_step == Step::Selecting && name == _newCell) {
    _step = Step::Closing;
  }
}

void StoreShopper::OnDumpState(nlohmann::json& state) {
  state["shopping"] = {{"visits", _visits}, {"bought", _bought}};
}

}  // namespace game
