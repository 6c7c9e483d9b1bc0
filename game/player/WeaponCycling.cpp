/*
 * Steps a numeric weapon id, held as text, one place through the list and wraps at both ends.
 */
#include "game/player/WeaponCycling.h"

#include <charconv>

#include "engine/log/Log.h"

namespace game {

std::string ChangeWeaponId(const std::string& currentId, int weaponCount, bool next) {
  if (weaponCount <= 0) return currentId;
  int a = 0;
  const char* begin = currentId.data();
  const char* end = begin + currentId.size();
  auto [ptr, ec] = std::from_chars(begin, end, a);
  // The whole text must be a number: "3x" parses as 3 but is rejected for the rest.
  if (ec != std::errc() || ptr != end) {
    engine::Log::Warning("weapon id '{}' is not a number; cycling from 0", currentId);
    a = 0;
  }
  const int last = weaponCount - 1;
  int b = next ? a + 1 : a - 1;
  // With 5 weapons, 4 steps on to 0 and 0 back to 4.
  if (next && (b > last || b < 0)) b = 0;
  if (!next && (b < 0 || b > last)) b = last;  // also a stale id beyond the list
  return std::to_string(b);
}

}  // namespace game
