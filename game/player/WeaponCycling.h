#pragma once
// Stepping through the weapon list by id ("0" .. n-1), wrapping at both ends.

#include <string>

namespace game {

// The id after (next) or before `currentId` among `weaponCount` weapons. An id that is not a
// decimal number starts the cycle from "0"; one beyond the list is brought back into it.
std::string ChangeWeaponId(const std::string& currentId, int weaponCount, bool next);

}  // namespace game
