#pragma once
// When a balance counting on screen reaches the disk. A count writes every value it passes
// (PrefsInt::SetValueUnflushed) and flushes the preference store a few times a second and
// once more when it lands: a flush is a file write and an fsync (milliseconds on a phone's
// storage), and a count that stops half way loses its uncounted rest whether or not the
// counted part was flushed.

namespace game {

// Seconds between the flushes of one count.
inline constexpr double COUNTER_FLUSH_SECONDS = 0.25;

class CounterFlush {
 public:
  CounterFlush();  // the count starts now: its first flush is due COUNTER_FLUSH_SECONDS later
  // A counted value was written without a flush.
  void Wrote() { _pending = true; }
  // Flushes what was written once COUNTER_FLUSH_SECONDS have passed since the last flush.
  void FlushIfDue();
  // The count has landed: flushes now.
  void Landed();

 private:
  double _flushedAt;  // unscaled seconds
  bool _pending = false;
};

}  // namespace game
