#pragma once
// Integer arithmetic that stops at the ends of the type instead of overflowing: counters
// read from saves and other files may hold any value, and overflow is undefined.

#include <limits>

namespace engine {

constexpr int SaturatingAdd(int a, int b) {
  int sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

}  // namespace engine
