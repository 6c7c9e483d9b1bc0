#pragma once
// Wall-clock time for what must survive the game being closed (idle income, daily
// notifications). Nothing else reads the wall clock; tests inject a manual clock.

#include <cstdint>
#include <memory>

namespace engine {

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since the Unix epoch, UTC.
  virtual int64_t NowUnixMillis() const = 0;
};

class SystemClock final : public Clock {
 public:
  int64_t NowUnixMillis() const override;
};

// The system clock moved on (or back) by a fixed amount: a run that pretends the game was
// closed for a while (plimsett --clock-offset).
class OffsetClock final : public Clock {
 public:
  explicit OffsetClock(int64_t offsetMillis) : _offset(offsetMillis) {}
  int64_t NowUnixMillis() const override { return _system.NowUnixMillis() + _offset; }

 private:
  SystemClock _system;
  int64_t _offset;
};

// A wall clock that starts at a given moment and runs with the engine's unscaled time: the
// clock of headless runs, which play far faster than real time. Within a run it depends on
// nothing but the frames played, so a run repeats exactly; an hour played headless in a
// minute reads as an hour gone by.
class RunTimeClock final : public Clock {
 public:
  explicit RunTimeClock(int64_t startMillis) : _start(startMillis) {}
  int64_t NowUnixMillis() const override;

 private:
  int64_t _start;
};

class ManualClock final : public Clock {
 public:
  explicit ManualClock(int64_t startMillis = 1'767'225'600'000) : _now(startMillis) {}  // 2026-01-01
  int64_t NowUnixMillis() const override { return _now; }
  void Set(int64_t millis) { _now = millis; }
  void Advance(int64_t millis) { _now += millis; }

 private:
  int64_t _now;
};

}  // namespace engine
