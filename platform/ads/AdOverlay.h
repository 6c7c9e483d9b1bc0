#pragma once
// The state of the full-screen ad the desktop service "plays": a countdown in unscaled time
// (ads keep playing whatever the game's time scale) and a close button. Closing a rewarded
// ad before its countdown ends forfeits the reward. Main thread only.

#include <string>

#include "engine/events/Event.h"

namespace platform {

enum class AdKind { Rewarded, Interstitial };

class AdOverlay {
 public:
  enum class State {
    Hidden,
    Playing,   // countdown running
    Finished,  // countdown over, waiting for the viewer to close
  };

  // Starts an ad; false (and nothing changes) while another is on screen or the duration
  // is not positive. `grantsReward`: a rewarded ad that pays out when watched to its end.
  bool Show(AdKind kind, const std::string& placement, double durationSeconds, bool grantsReward);
  // Advances the countdown by seconds of unscaled time.
  void Update(double unscaledDeltaTime);
  // The viewer closes the ad; false when none is on screen.
  bool Close();

  State state() const { return _state; }
  bool isVisible() const { return _state != State::Hidden; }
  AdKind kind() const { return _kind; }
  const std::string& placement() const { return _placement; }
  // A rewarded ad that pays out when watched to its end.
  bool grantsReward() const { return _grantsReward; }
  double remainingSeconds() const { return _remaining; }
  double durationSeconds() const { return _duration; }
  // Whole seconds left as shown on the countdown (0 once finished).
  int countdownSeconds() const;
  // [0, 1]: share of the countdown played.
  double progress() const;

  // The countdown reached its end (the video "ended").
  engine::Event<>& OnEnded() { return _onEnded; }
  // A rewarded ad was watched to its end and grants its reward (before it is closed).
  engine::Event<>& OnReward() { return _onReward; }
  // The ad left the screen; true when it was watched to its end.
  engine::Event<bool>& OnClosed() { return _onClosed; }

 private:
  State _state = State::Hidden;
  AdKind _kind = AdKind::Interstitial;
  std::string _placement;
  double _duration = 0.0;   // seconds
  double _remaining = 0.0;  // seconds
  bool _grantsReward = false;
  engine::Event<> _onEnded;
  engine::Event<> _onReward;
  engine::Event<bool> _onClosed;
};

}  // namespace platform
