/*
 * Holds the process-wide time counters in one function-local static and moves them forward.
 * BeginFrame advances the frame values from a real delta; BeginFixedStep and EndFixedStep bracket
 * a fixed step, and between them deltaTime() and time() answer with the fixed values.
 */
#include "engine/time/Time.h"

#include <algorithm>
#include <chrono>

namespace engine {

namespace {
struct TimeState {
  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  float timeScale = 1.0f;
  float fixedDeltaTime = 0.02f;
  double time = 0.0;
  double unscaledTime = 0.0;
  double fixedTime = 0.0;
  uint64_t frameCount = 0;
  uint64_t fixedSteps = 0;
  bool inFixedStep = false;
  bool paused = false;
  std::shared_ptr<Clock> clock = std::make_shared<SystemClock>();
};
TimeState& S() {
  static TimeState s;
  return s;
}
}  // namespace

int64_t SystemClock::NowUnixMillis() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t RunTimeClock::NowUnixMillis() const {
  // Follows Time rather than the system, so it stands still while paused and falls back to _start
  // after Reset; 1.5 s of unscaled time adds 1500.
  return _start + static_cast<int64_t>(Time::unscaledTime() * 1000.0);
}

float Time::deltaTime() { return S().inFixedStep ? S().fixedDeltaTime : S().deltaTime; }
float Time::unscaledDeltaTime() { return S().unscaledDeltaTime; }
float Time::timeScale() { return S().timeScale; }
void Time::SetTimeScale(float scale) { S().timeScale = std::max(0.0f, scale); }
bool Time::paused() { return S().paused; }
void Time::SetPaused(bool paused) { S().paused = paused; }
float Time::fixedDeltaTime() { return S().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float seconds) { S().fixedDeltaTime = std::max(0.0001f, seconds); }
double Time::time() { return S().inFixedStep ? S().fixedTime : S().time; }
double Time::unscaledTime() { return S().unscaledTime; }
double Time::fixedTime() { return S().fixedTime; }
uint64_t Time::frameCount() { return S().frameCount; }
uint64_t Time::fixedStepCount() { return S().fixedSteps; }
bool Time::inFixedStep() { return S().inFixedStep; }
const Clock& Time::clock() { return *S().clock; }
void Time::SetClock(std::shared_ptr<Clock> clock) { S().clock = clock ? std::move(clock) : std::make_shared<SystemClock>(); }

void Time::Reset() {
  // A fresh TimeState brings its own SystemClock, so the current clock is carried across the
  // reset.
  auto clock = S().clock;
  S() = TimeState{};
  S().clock = std::move(clock);
}

void Time::BeginFrame(double realDt) {
  auto& s = S();
  if (s.paused) realDt = 0.0;
  // The cap comes before the scale and leaves unscaled time alone: a 1 s frame at scale 2 gives a
  // deltaTime of 0.667 while unscaledTime grows by 1.
  const double capped = std::min(realDt, static_cast<double>(MAXIMUM_DELTA_TIME));
  s.unscaledDeltaTime = static_cast<float>(realDt);
  s.deltaTime = static_cast<float>(capped * s.timeScale);
  s.unscaledTime += realDt;
  s.time += s.deltaTime;
  ++s.frameCount;
}

void Time::BeginFixedStep() {
  auto& s = S();
  s.inFixedStep = true;
  // Advanced before the step's work runs, so the first step sees 0.02, not 0.
  s.fixedTime += s.fixedDeltaTime;
  ++s.fixedSteps;
}

void Time::EndFixedStep() { S().inFixedStep = false; }

}  // namespace engine
