#include "game/enemies/SlowMotionTimers.h"

#include <algorithm>

namespace game {

float SlowMotionTimers::OnDeath(double realNow, float slowMotionEffect, float slowMotionDuration) {
  _returnsAt.push_back(realNow + std::max(0.0f, slowMotionDuration));
  // A negative scale is meaningless to the engine; 0 would freeze the game for the span.
  return std::max(0.0f, slowMotionEffect);
}

int SlowMotionTimers::TakeDue(double realNow) {
  const auto due = std::partition(_returnsAt.begin(), _returnsAt.end(), [&](double t) { return t > realNow; });
  const int n = static_cast<int>(_returnsAt.end() - due);
  _returnsAt.erase(due, _returnsAt.end());
  return n;
}

}  // namespace game
