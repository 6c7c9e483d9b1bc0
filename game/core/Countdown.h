#pragma once
// A one-shot timer ticked by its owner's Update: started with a span, it reports its end
// once. Owners tick it with scaled time (game waits that slow down in slow motion) or
// unscaled time (real-time waits). Being part of its owner, it cannot outlive it.

namespace game {

class Countdown {
 public:
  void Start(float seconds) {
    _remaining = seconds;
    _running = true;
  }
  void Stop() { _running = false; }
  bool running() const { return _running; }
  float remaining() const { return _running ? _remaining : 0.0f; }
  // Advances by `dt` seconds; true exactly once, on the tick that reaches the end.
  bool Tick(float dt) {
    if (!_running) return false;
    _remaining -= dt;
    if (_remaining > 1e-6f) return false;  // tolerance for sums of float frame times
    _running = false;
    return true;
  }

 private:
  float _remaining = 0.0f;
  bool _running = false;
};

}  // namespace game
