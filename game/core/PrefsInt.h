#pragma once
// A saved integer: the cached value is the truth while the game runs; only an effective
// change writes the key, flushes the store and raises OnChanged.

#include <string>

#include "engine/core/Saturating.h"
#include "engine/events/Event.h"

namespace game {

class PrefsInt {
 public:
  // Takes the stored integer (0 when absent) through the assignment rule: a stored non-zero
  // value is written back; an absent key stays absent.
  explicit PrefsInt(std::string key);
  // Takes the stored integer, or `defaultValue` when the key is absent, through the
  // assignment rule: a non-zero default is written at once, a zero default writes nothing.
  PrefsInt(std::string key, int defaultValue);
  PrefsInt(const PrefsInt&) = delete;
  PrefsInt& operator=(const PrefsInt&) = delete;

  const std::string& Key() const { return _key; }
  int Value() const { return _valueCached; }
  void SetValue(int value);
  // Stops at the ends of int rather than overflowing.
  void Add(int delta) { SetValue(engine::SaturatingAdd(_valueCached, delta)); }
  // The assignment rule without the flush, for a counter that writes many values in a short
  // while: the caller flushes the store through a CounterFlush.
  void SetValueUnflushed(int value);

  engine::Event<int> OnChanged;

 private:
  std::string _key;
  int _valueCached = 0;
};

}  // namespace game
