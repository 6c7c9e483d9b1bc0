#include "game/autoplay/AutoPlayer.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace game {

using engine::Input;
using engine::Vec2;

const std::vector<BotButton>& AutoPlayer::Buttons() {
  // Order matters: a rating request sits over the start panel; a result panel's main button
  // comes before anything behind it.
  static const std::vector<BotButton> buttons = {
      {"CloseRateUs", BotButtonRole::CloseRating, ""},
      {"NextLevelButton", BotButtonRole::Next, ""},
      // The in-game panel has a restart button of the same name: only the lose panel's counts.
      {"LosePanel", BotButtonRole::Restart, "RestartButton"},
      {"StartButton", BotButtonRole::Start, ""},
  };
  return buttons;
}

AutoPlayer::AutoPlayer(int levels, EnemyInReach sight) : _levels(levels), _sight(std::move(sight)) {}

void AutoPlayer::OnBeforeInput() {
  if (_quitRequested) return;
  if (_releasePending) {
    Input::InjectPointerUp(_tapPoint);
    _releasePending = false;
    return;
  }
  // Buttons are looked for a few times a second, or every frame once one is in sight.
  const bool look = !_seenButton.empty() || !_lastTapped.empty() || (++_glance % GLANCE_FRAMES) == 0;
  if (look && HandleButtons()) return;
  const bool inReach = _sight && _sight();
  if (inReach) {
    Swing();
  } else if (_swinging) {
    EndSwing();
  }
}

bool AutoPlayer::HandleButtons() {
  for (const BotButton& b : Buttons()) {
    const auto point = Input::ResolveNamedPoint(b.name);
    if (!point) {
      if (_lastTapped == b.name) _lastTapped.clear();  // gone: its next appearance counts again
      if (_seenButton == b.name) _seenButton.clear();
      continue;
    }
    if (_lastTapped == b.name) continue;  // tapped, waiting for it to go away
    const double now = engine::Time::unscaledTime();
    if (_swinging) {
      EndSwing();  // lift the finger before reaching for a button
      _seenButton = b.name;
      _seenAt = now;
      return true;
    }
    if (_seenButton != b.name) {
      _seenButton = b.name;
      _seenAt = now;
      return true;
    }
    if (now - _seenAt < REACTION_SECONDS) return true;

    Vec2 tapAt = *point;
    if (!b.tap.empty()) {
      const auto target = Input::ResolveNamedPoint(b.tap);
      if (!target) return true;  // still appearing; try again next frame
      tapAt = *target;
    }
    // A level ends when its result panel offers to go on.
    if (b.role == BotButtonRole::Next || b.role == BotButtonRole::Restart) {
      (b.role == BotButtonRole::Next ? _wins : _losses) += 1;
      engine::Log::Info("autoplay: level {} ({} won, {} lost)", b.role == BotButtonRole::Next ? "won" : "lost",
                        _wins, _losses);
      if (_levels > 0 && _wins + _losses >= _levels) {
        _quitRequested = true;
        engine::Application::Quit();
        return true;
      }
    }
    _tapPoint = tapAt;
    Input::InjectPointerDown(_tapPoint);
    _releasePending = true;
    _lastTapped = b.name;
    _seenButton.clear();
    return true;
  }
  return false;
}

void AutoPlayer::Swing() {
  const float w = static_cast<float>(std::max(1, engine::Screen::width()));
  const float h = static_cast<float>(std::max(1, engine::Screen::height()));
  if (!_swinging) {
    _swinging = true;
    _turning = false;
    ++_swings;
    _finger = Vec2(_dirX > 0 ? SWING_LEFT * w : SWING_RIGHT * w, SWING_HEIGHT * h);
    Input::InjectPointerDown(_finger);
    return;
  }
  // A triangle wave across the screen: the finger never stops while an enemy is in reach,
  // so every frame of contact carries a strong swing.
  const float step = SWING_SPEED * w;
  if (_turning) {
    // Second half of a turn at an edge (see below): back on the wave's own frames.
    _finger.x += _dirX * step * 0.5f;
    _turning = false;
    Input::InjectPointerMove(_finger);
    return;
  }
  const float before = _finger.x;
  _finger.x += _dirX * step;
  if (_finger.x > SWING_RIGHT * w) {
    _finger.x = SWING_RIGHT * w;
    _dirX = -1.0f;
  } else if (_finger.x < SWING_LEFT * w) {
    _finger.x = SWING_LEFT * w;
    _dirX = 1.0f;
  }
  if (_finger.x == before) {
    // Already on the edge: a frame standing still would swing with no strength, and a weapon
    // entering an enemy just then misses it for the whole sweep. The turn takes two half
    // steps instead, which keeps the wave's timing.
    _finger.x += _dirX * step * 0.5f;
    _turning = true;
  }
  Input::InjectPointerMove(_finger);
}

void AutoPlayer::EndSwing() {
  Input::InjectPointerUp(_finger);
  _swinging = false;
}

void AutoPlayer::OnDumpState(nlohmann::json& state) {
  state["autoplay"] = {{"wins", _wins}, {"losses", _losses}, {"swings", _swings}, {"levels", _levels}};
}

}  // namespace game
