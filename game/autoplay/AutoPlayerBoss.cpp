// The bot in a boss fight (the rest is in AutoPlayer.cpp): taps on the scanner and the press,
// swipes for the giant hand, and in the weapon fight the same swings as at any enemy.

#include <algorithm>

#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "game/autoplay/AutoPlayer.h"

namespace game {

using engine::Input;
using engine::Vec2;

namespace {
Vec2 ScreenSize() {
  return Vec2(static_cast<float>(std::max(1, engine::Screen::width())), static_cast<float>(std::max(1, engine::Screen::height())));
}
}  // namespace

bool AutoPlayer::HandleBoss() {
  const BossGesture gesture = _bossSight ? _bossSight() : BossGesture::None;
  if (gesture != BossGesture::Swipe && _swipeFrame >= 0) {
    // The hand went away mid-swipe: lift the finger.
    Input::InjectPointerUp(_finger);
    _swipeFrame = -1;
    return true;
  }
  switch (gesture) {
    case BossGesture::Tap:
      BossTap();
      return true;
    case BossGesture::Swipe:
      BossSwipe();
      return true;
    case BossGesture::Swing:
      Swing();
      return true;
    case BossGesture::None: break;
  }
  return false;
}

void AutoPlayer::BossTap() {
  if (_swinging) EndSwing();
  if (--_tapWait > 0) return;
  _tapWait = BOSS_TAP_FRAMES - 1;  // the frame that lifts the finger counts too
  // Down now, up on the next frame (OnBeforeInput releases a pending tap first).
  const Vec2 size = ScreenSize();
  _tapPoint = Vec2(size.x * 0.5f, size.y * 0.4f);
  Input::InjectPointerDown(_tapPoint);
  _releasePending = true;
  ++_bossTaps;
}

void AutoPlayer::BossSwipe() {
  if (_swinging) EndSwing();
  const Vec2 size = ScreenSize();
  if (_swipeFrame < 0) {
    // Alternate the direction: a slap from the left, then one from the right.
    _swipeDown = !_swipeDown;
    _finger = Vec2(size.x * (_swipeDown ? 0.3f : 0.7f), size.y * 0.5f);
    Input::InjectPointerDown(_finger);
    _swipeFrame = 0;
    ++_bossSwipes;
    return;
  }
  if (++_swipeFrame < SWIPE_FRAMES) {
    _finger.x += (_swipeDown ? 1.0f : -1.0f) * SWIPE_STEP * size.x;
    Input::InjectPointerMove(_finger);
    return;
  }
  Input::InjectPointerUp(_finger);
  _swipeFrame = -1;
}

}  // namespace game
