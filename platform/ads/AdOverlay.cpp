/*
 * Runs one ad at a time through hidden, playing and finished, raising events as it goes. Show
 * starts the countdown, Update runs it down and raises the end and then any reward, and the
 * finished ad stays until Close hides it.
 */
#include "platform/ads/AdOverlay.h"

#include <algorithm>
#include <cmath>

namespace platform {

bool AdOverlay::Show(AdKind kind, const std::string& placement, double durationSeconds, bool grantsReward) {
  // The negated comparison refuses NaN as well as zero and negative durations.
  if (_state != State::Hidden || !(durationSeconds > 0.0)) return false;
  _state = State::Playing;
  _kind = kind;
  _placement = placement;
  _duration = durationSeconds;
  _remaining = durationSeconds;
  _grantsReward = grantsReward && kind == AdKind::Rewarded;
  return true;
}

void AdOverlay::Update(double unscaledDeltaTime) {
  if (_state != State::Playing || unscaledDeltaTime <= 0.0) return;
  _remaining = std::max(0.0, _remaining - unscaledDeltaTime);
  if (_remaining > 0.0) return;
  _state = State::Finished;
  _onEnded.Raise();
  // A handler may have closed the ad already; the reward belongs to an ad still on screen.
  if (_state == State::Finished && _grantsReward) _onReward.Raise();
}

bool AdOverlay::Close() {
  if (_state == State::Hidden) return false;
  const bool watchedToEnd = _state == State::Finished;
  // Hidden before the event, so a handler can already Show the next ad.
  _state = State::Hidden;
  _onClosed.Raise(watchedToEnd);
  return true;
}

int AdOverlay::countdownSeconds() const {
  if (_state != State::Playing) return 0;
  // Rounds up: 2.4 left shows 3. The small subtraction keeps 3.0000000001 from showing 4.
  return static_cast<int>(std::ceil(_remaining - 1e-9));
}

double AdOverlay::progress() const {
  if (_state == State::Hidden || _duration <= 0.0) return 0.0;
  return std::clamp(1.0 - _remaining / _duration, 0.0, 1.0);
}

}  // namespace platform
