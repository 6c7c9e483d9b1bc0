#pragma once
// How a money point stores the moment of its last collection: the decimal text of a signed
// 64-bit number whose bit 63 is set and whose bits 0 to 61 count 100-nanosecond ticks since
// 0001-01-01 00:00:00 UTC (a moment before that is stored with 2^62 added). The number is
// therefore negative. Moments are handled as Unix milliseconds (UTC) inside the game.

#include <cstdint>
#include <optional>
#include <string>

namespace game::money_point_time {

inline constexpr int64_t TICKS_PER_MILLISECOND = 10'000;
inline constexpr int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;  // 1970-01-01 in ticks

std::string Encode(int64_t unixMillis);
// The moment a stored text names; nothing when it is not such a number. Numbers without the
// bit-63 mark are read too: plain tick counts, and tick counts marked with bit 62.
std::optional<int64_t> Decode(const std::string& text);

}  // namespace game::money_point_time
