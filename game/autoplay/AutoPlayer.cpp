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
      {"FreeBossButton", BotButtonRole::Claim, ""},
      {"FreeButton", BotButtonRole::Claim, ""},
      {"NextLevelButton", BotButtonRole::Next, ""},
      // The in-game panel has a restart button of the same name: only the lose panel's counts.
      {"LosePanel", BotButtonRole::Restart, "RestartButton"},
      {"StartButton", BotButtonRole::Start, ""},
  };
  return buttons;
}

const std::vector<BotOffer>& AutoPlayer::Offers() {
  static const std::vector<BotOffer> offers = {
      {"RewardButtonGift", "SkipGiftButton"},
      {"RewardButtonBoss", "SkipBossButton"},
      {"RewardButtonBonus", "SkipBonusButton"},
  };
  return offers;
}

AutoPlayer::AutoPlayer(Options options, EnemyInReach sight)
    : _options(options), _sight(std::move(sight)), _choices(static_cast<uint32_t>(options.rewardedSeed.value_or(0))) {}

void AutoPlayer::OnBeforeInput() {
  if (_quitRequested) return;
  // A player does not play a game that is in the background.
  if (engine::Application::isPaused()) return;
  if (_standBy && !_releasePending && _standBy()) {
    if (_swinging) EndSwing();
    _seenButton.clear();
    return;
  }
  if (_releasePending) {
    Input::InjectPointerUp(_tapPoint);
    _releasePending = false;
    return;
  }
  // Buttons are looked for a few times a second, or every frame once one is in sight.
  const bool look = !_seenButton.empty() || !_lastTapped.empty() || !_offer.empty() || (++_glance % GLANCE_FRAMES) == 0;
  if (look && HandleButtons()) return;
  const bool inReach = _sight && _sight();
  if (inReach) {
    Swing();
  } else if (_swinging) {
    EndSwing();
  }
}

bool AutoPlayer::Reach(const std::string& name, Vec2 point, double now) {
  (void)point;
  if (_swinging) {
    EndSwing();  // lift the finger before reaching for a button
    _seenButton = name;
    _seenAt = now;
    return true;
  }
  if (_seenButton != name) {
    _seenButton = name;
    _seenAt = now;
    return true;
  }
  return now - _seenAt < REACTION_SECONDS;
}

void AutoPlayer::Tap(const std::string& name, Vec2 point) {
  _tapPoint = point;
  Input::InjectPointerDown(_tapPoint);
  _releasePending = true;
  _lastTapped = name;
  _seenButton.clear();
}

bool AutoPlayer::CountLevelEnd(bool won) {
  (won ? _wins : _losses) += 1;
  engine::Log::Info("autoplay: level {} ({} won, {} lost)", won ? "won" : "lost", _wins, _losses);
  if (_options.levels > 0 && _wins + _losses >= _options.levels) {
    _quitRequested = true;
    engine::Application::Quit();
    return true;
  }
  return false;
}

bool AutoPlayer::HandleButtons() {
  const double now = engine::Time::unscaledTime();
  if (Input::ResolveNamedPoint("WinPanel")) _sawWinPanel = true;
  if (HandleOffers(now)) return true;
  if (HandleErrand(now)) return true;
  for (const BotButton& b : Buttons()) {
    const auto point = Input::ResolveNamedPoint(b.name);
    if (!point) {
      if (_lastTapped == b.name) _lastTapped.clear();  // gone: its next appearance counts again
      if (_seenButton == b.name) _seenButton.clear();
      continue;
    }
    if (_lastTapped == b.name) continue;  // tapped, waiting for it to go away
    Vec2 tapAt = *point;
    if (!b.tap.empty()) {
      const auto target = Input::ResolveNamedPoint(b.tap);
      if (!target) return true;  // still appearing; try again next frame
      tapAt = *target;
    }
    if (Reach(b.name, tapAt, now)) return true;
    // A level ends when its result panel is answered: a lost one at the retry, a won one
    // when the next level's start screen shows (the pay-out is counted by then).
    if (b.role == BotButtonRole::Restart && CountLevelEnd(false)) return true;
    if (b.role == BotButtonRole::Start && _sawWinPanel) {
      _sawWinPanel = false;
      _videoTried = false;
      if (CountLevelEnd(true)) return true;
    }
    if (b.role == BotButtonRole::Claim) ++_freeClaims;
    Tap(b.name, tapAt);
    return true;
  }
  return false;
}

bool AutoPlayer::HandleErrand(double now) {
  if (!_errand) return false;
  const std::string wanted = _errand->NextTap();
  if (wanted.empty()) return false;
  // While the errand wants something it has the bot's attention: nothing else is tapped.
  const auto point = Input::ResolveNamedPoint(wanted);
  if (!point) {
    if (_lastTapped == wanted) _lastTapped.clear();
    return true;
  }
  if (_lastTapped == wanted || Reach(wanted, *point, now)) return true;
  Tap(wanted, *point);
  _errand->Tapped(wanted);
  return true;
}

bool AutoPlayer::HandleOffers(double now) {
  for (const BotOffer& offer : Offers()) {
    const auto reward = Input::ResolveNamedPoint(offer.reward);
    const auto skip = Input::ResolveNamedPoint(offer.skip);
    if (!reward && !skip) {
      if (_offer == offer.reward) _offer.clear();
      if (_lastTapped == offer.reward || _lastTapped == offer.skip) _lastTapped.clear();
      continue;
    }
    if (_lastTapped == offer.reward || _lastTapped == offer.skip) return true;  // answered; waiting for it to go
    if (_offer != offer.reward) {  // a new offer: take the video or not
      _offer = offer.reward;
      _takeVideo = _options.rewardedSeed && !_videoTried && (_choices() & 1u) != 0;
      _offerSeenAt = now;
    }
    if (_takeVideo && reward) {
      if (Reach(offer.reward, *reward, now)) return true;
      _videoTried = true;
      ++_videosTaken;
      engine::Log::Info("autoplay: watching a video for {}", offer.reward);
      Tap(offer.reward, *reward);
      return true;
    }
    if (!skip) return true;  // the skip button fades in a little later
    if (_takeVideo && now - _offerSeenAt < VIDEO_PATIENCE_SECONDS) return true;  // the video may get ready
    if (Reach(offer.skip, *skip, now)) return true;
    if (_takeVideo) ++_videosUnavailable;
    ++_offersDeclined;
    Tap(offer.skip, *skip);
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
  state["autoplay"] = {{"wins", _wins},
                       {"losses", _losses},
                       {"swings", _swings},
                       {"levels", _options.levels},
                       {"rewarded", _options.rewardedSeed.has_value()},
                       {"videosTaken", _videosTaken},
                       {"videosUnavailable", _videosUnavailable},
                       {"offersDeclined", _offersDeclined},
                       {"freeClaims", _freeClaims}};
}

}  // namespace game
