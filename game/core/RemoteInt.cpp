/*
 * Trims white space, takes the sign, then builds the magnitude digit by digit in 64 bits.
 */
#include "game/core/RemoteInt.h"

#include <cstdint>
#include <limits>

namespace game {

std::optional<int> ParseRemoteInt(const std::string& text) {
  const auto white = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  size_t begin = 0, end = text.size();
  while (begin < end && white(text[begin])) ++begin;
  while (end > begin && white(text[end - 1])) --end;
  bool negative = false;
  if (begin < end && (text[begin] == '+' || text[begin] == '-')) negative = text[begin++] == '-';
  // Nothing is left after the sign, as in "-" or a blank text.
  if (begin == end) return std::nullopt;
  // One past the largest magnitude: -2147483648 is the only number that reaches it.
  constexpr int64_t LIMIT = int64_t{std::numeric_limits<int>::max()} + 1;
  int64_t magnitude = 0;
  for (size_t i = begin; i < end; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    magnitude = magnitude * 10 + (text[i] - '0');
    // Checked after each digit, so the magnitude stays far below the 64-bit limit however long the
    // text is.
    if (magnitude > LIMIT) return std::nullopt;
  }
  // 2147483648 needs the minus sign to fit.
  if (!negative && magnitude == LIMIT) return std::nullopt;
  return static_cast<int>(negative ? -magnitude : magnitude);
}

}  // namespace game
