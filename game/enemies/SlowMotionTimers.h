#pragma once
// Bookkeeping of the slow motion that follows each enemy death: every death slows time at
// once and schedules a return to normal speed a fixed real-time span later. Each scheduled
// return fires (the first one ends the slow motion; later ones find the scale already 1).

#include <vector>

namespace game {

class SlowMotionTimers {
 public:
  // A death at real time `realNow` (seconds); returns the time scale to apply now.
  float OnDeath(double realNow, float slowMotionEffect, float slowMotionDuration);
  // Number of returns to normal speed due by `realNow`; they are removed.
  int TakeDue(double realNow);
  bool HasPending() const { return !_returnsAt.empty(); }
  void Clear() { _returnsAt.clear(); }

 private:
  std::vector<double> _returnsAt;  // real seconds, in order of the deaths
};

}  // namespace game
