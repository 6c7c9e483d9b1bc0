/*
 * Converts between Unix milliseconds and the marked tick text: Encode(0) gives 621355968000000000
 * with bit 63 set, "-8602016068854775808", and Decode masks the marks off to get 0 back.
 */
#include "game/meta/MoneyPointTime.h"

#include <charconv>

namespace game::money_point_time {

namespace {
constexpr uint64_t LOCAL_MARK = 1ull << 63;
constexpr uint64_t TICKS_MASK = (1ull << 62) - 1;
constexpr int64_t TICKS_CEILING = int64_t{1} << 62;
constexpr int64_t MAX_TICKS = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
}  // namespace

std::string Encode(int64_t unixMillis) {
  int64_t ticks = unixMillis * TICKS_PER_MILLISECOND + UNIX_EPOCH_TICKS;
  // -10000 ticks become 4611686018427377904, which is above MAX_TICKS, so Decode can recognise the
  // shifted value and subtract 2^62 again.
  if (ticks < 0) ticks += TICKS_CEILING;
  return std::to_string(static_cast<int64_t>(static_cast<uint64_t>(ticks) | LOCAL_MARK));
}

std::optional<int64_t> Decode(const std::string& text) {
  int64_t value = 0;
  const char* first = text.data();
  const char* last = first + text.size();
  auto [ptr, ec] = std::from_chars(first, last, value);
  // Trailing characters are refused too, so "12a" gives nothing.
  if (ec != std::errc() || ptr != last || first == last) return std::nullopt;
  int64_t ticks = static_cast<int64_t>(static_cast<uint64_t>(value) & TICKS_MASK);
  if (ticks > MAX_TICKS) ticks -= TICKS_CEILING;  // a moment before year 1, stored shifted
  return (ticks - UNIX_EPOCH_TICKS) / TICKS_PER_MILLISECOND;
}

}  // namespace game::money_point_time
