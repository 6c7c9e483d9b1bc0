#pragma once
// Game time of the current frame. Scaled values follow timeScale; unscaled ones follow real
// time (capped per frame like the scaled ones are not).

#include <cstdint>
#include <memory>

#include "engine/time/Clock.h"

namespace engine {

class Time {
 public:
  static constexpr float MAXIMUM_DELTA_TIME = 1.0f / 3.0f;  // seconds

  static float deltaTime();          // seconds, scaled; the fixed step inside FixedUpdate
  static float unscaledDeltaTime();  // seconds
  static float timeScale();
  static void SetTimeScale(float scale);  // >= 0
  // While paused (the program is in the background) no time passes, scaled or unscaled:
  // frames still run, with deltas of 0. timeScale is kept for when play resumes.
  static bool paused();
  static void SetPaused(bool paused);
  static float fixedDeltaTime();     // seconds, 0.02 by default
  static void SetFixedDeltaTime(float seconds);
  static double time();              // seconds of scaled time since start
  static double unscaledTime();      // seconds of real time since start
  static double fixedTime();         // scaled time at the last fixed step
  static uint64_t frameCount();
  static uint64_t fixedStepCount();
  static bool inFixedStep();

  // Wall clock (injectable).
  static const Clock& clock();
  static void SetClock(std::shared_ptr<Clock> clock);

  // Engine use.
  static void Reset();
  static void BeginFrame(double realDt);
  static void BeginFixedStep();
  static void EndFixedStep();
};

}  // namespace engine
