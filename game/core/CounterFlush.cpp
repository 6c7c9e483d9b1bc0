/*
 * Limits how often a running count saves the preference store: FlushIfDue returns early unless a
 * write is pending and the interval has passed.
 */
#include "game/core/CounterFlush.h"

#include "engine/prefs/PreferenceStore.h"
#include "engine/time/Time.h"

namespace game {

CounterFlush::CounterFlush() : _flushedAt(engine::Time::unscaledTime()) {}

void CounterFlush::FlushIfDue() {
  if (!_pending || engine::Time::unscaledTime() - _flushedAt < COUNTER_FLUSH_SECONDS) return;
  Landed();
}

void CounterFlush::Landed() {
  engine::PreferenceStore::Get().Save();
  _flushedAt = engine::Time::unscaledTime();
  _pending = false;
}

}  // namespace game
