#pragma once
// Where a level's boss room stands: its doorway across the corridor at `z`, the rest of the
// level's length beyond it.

#include <string>

namespace levelgen {

struct BossRoomPlacement {
  float z = 0.0f;     // metres along the corridor
  std::string look;   // one of the boss room's looks
  int line = 0;
};

}  // namespace levelgen
