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

AutoPlayer::AutoPlayer(Options options, Sight sight)
    : _options(options),
      _sight(std::move(sight)),
      _choices(static_cast<uint32_t>(options.rewardedSeed.value_or(0))),
      _random(options.seed * 0x9E3779B97F4A7C15ull + 1) {}

float AutoPlayer::NextUnit() {
  // splitmix64: the bot's own numbers, so that the game's draws do not depend on its skill.
  uint64_t z = (_random += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  return static_cast<float>(static_cast<double>(z >> 11) / static_cast<double>(1ull << 53)) * 2.0f - 1.0f;
}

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
  if (HandleBoss()) return;
  const BotTarget target = _sight ? _sight() : BotTarget::None;
  const double now = engine::Time::unscaledTime();
  if (target == BotTarget::None) {
    _inReachSince = -1.0;
    _target = target;
    if (_swinging) EndSwing();
    return;
  }
  if (target != _target) {
    // Something new to answer: the finger comes up and goes again, after a moment.
    if (_swinging) EndSwing();
    _target = target;
    _inReachSince = now;
  }
  if (_inReachSince < 0.0) _inReachSince = now;
  // A person takes a moment to react, and a less practised one rests between sweeps.
  if (!_swinging && (now - _inReachSince < _options.skill.ReactionSeconds() || now < _restUntil)) return;
  if (target == BotTarget::Dwarf || target == BotTarget::Ball) {
    Guard(target == BotTarget::Ball);
  } else {
    Swing();
  }
}

void AutoPlayer::Guard(bool againstBall) {
  const float w = static_cast<float>(std::max(1, engine::Screen::width()));
  const float h = static_cast<float>(std::max(1, engine::Screen::height()));
  const float start = SWING_RIGHT * w;
  const float side = start - GUARD_SWEEP * w;
  const float centre = side + GUARD_CENTRE * w;
  if (!_swinging) {
    _swinging = true;
    _guardPhase = GuardPhase::ToSide;
    _guardStep = 0;
    _guardDir = 1.0f;
    ++_swings;
    _finger = Vec2(start, SWING_HEIGHT * h);
    Input::InjectPointerDown(_finger);
    return;
  }
  ++_guardStep;
  const float speed = 2.0f * _options.skill.SwingSpeed() * w;  // a hurried sweep, as fast as this player goes
  switch (_guardPhase) {
    case GuardPhase::ToSide:
      _finger.x = std::max(side, _finger.x - speed);
      if (_finger.x <= side) _guardPhase = GuardPhase::ToCentre;
      break;
    case GuardPhase::ToCentre:
      _finger.x = std::min(centre, _finger.x + speed);
      if (_finger.x >= centre) _guardPhase = againstBall ? GuardPhase::Raise : GuardPhase::Shake;
      break;
    case GuardPhase::Raise: {
      // A ball comes in high, over the weapon held level: an upward drag tilts it up.
      const float step = std::min(speed, BALL_RAISE * w - _raise * w);
      _finger.y += step;
      _raise += step / w;
      if (_raise >= BALL_RAISE - 1e-4f) _guardPhase = GuardPhase::Shake;
      break;
    }
    case GuardPhase::Shake:
      if (!againstBall) {
        // Fast, short, to and fro about the middle (as far either side): the weapon stays
        // straight ahead but moves hard.
        _finger.x = centre + _guardDir * GUARD_SHAKE * w;
        _guardDir = -_guardDir;
      } else {
        // Quick swipes across the middle, as wide as a ball may come in.
        _finger.x = std::clamp(_finger.x + _guardDir * speed, centre - GUARD_SWIPE * w, centre + GUARD_SWIPE * w);
        if (_finger.x >= centre + GUARD_SWIPE * w || _finger.x <= centre - GUARD_SWIPE * w) _guardDir = -_guardDir;
      }
      break;
    case GuardPhase::None:
      break;
  }
  Input::InjectPointerMove(_finger);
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
    ++_swings;
    _finger = Vec2(_dirX > 0 ? SWING_LEFT * w : SWING_RIGHT * w, SWING_HEIGHT * h);
    _drift = _options.skill.MaxDrift() * NextUnit();
    Input::InjectPointerDown(_finger);
    return;
  }
  if (_raise > 0.0f) {
    // Raised against a ball a moment ago: down to level again first.
    const float step = std::min(_raise, 2.0f * _options.skill.SwingSpeed());
    _finger.y -= step * w;
    _raise -= step;
    Input::InjectPointerMove(_finger);
    return;
  }
  // A triangle wave across the screen: the expert's finger never stops while an enemy is in
  // reach, so every frame of contact carries a strong swing; others rest after each sweep.
  // The finger turns at the edges by reflecting its overshoot: every frame moves it the full
  // step, so no frame of the sweep (the turn least of all, where the weapon reaches furthest
  // to the side) carries a swing too weak to count.
  _finger.x += _dirX * _options.skill.SwingSpeed() * w;
  _finger.y = std::clamp(_finger.y + _drift * h, 0.05f * h, 0.95f * h);
  bool turned = false;
  if (_finger.x > SWING_RIGHT * w) {
    _finger.x = 2.0f * SWING_RIGHT * w - _finger.x;
    _dirX = -1.0f;
    turned = true;
  } else if (_finger.x < SWING_LEFT * w) {
    _finger.x = 2.0f * SWING_LEFT * w - _finger.x;
    _dirX = 1.0f;
    turned = true;
  }
  Input::InjectPointerMove(_finger);
  if (turned) {
    _drift = _options.skill.MaxDrift() * NextUnit();
    if (_options.skill.RestSeconds() > 0.0) {
      EndSwing();
      _restUntil = engine::Time::unscaledTime() + _options.skill.RestSeconds();
    }
  }
}

void AutoPlayer::EndSwing() {
  Input::InjectPointerUp(_finger);
  _swinging = false;
  _guardPhase = GuardPhase::None;
}

void AutoPlayer::OnDumpState(nlohmann::json& state) {
  state["autoplay"] = {{"wins", _wins},
                       {"losses", _losses},
                       {"swings", _swings},
                       {"bossTaps", _bossTaps},
                       {"bossSwipes", _bossSwipes},
                       {"levels", _options.levels},
                       {"skill", _options.skill.Clamped()},
                       {"rewarded", _options.rewardedSeed.has_value()},
                       {"videosTaken", _videosTaken},
                       {"videosUnavailable", _videosUnavailable},
                       {"offersDeclined", _offersDeclined},
                       {"freeClaims", _freeClaims}};
}

}  // namespace game
