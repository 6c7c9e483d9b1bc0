#pragma once
// The game's random numbers: one seeded generator (PCG32) so that runs repeat exactly.

#include <cstdint>

namespace engine {

class Random {
 public:
  static void InitState(uint64_t seed);
  static float value();                            // [0, 1]
  static float Range(float min, float max);        // [min, max]
  static int Range(int min, int maxExclusive);     // [min, maxExclusive); min when empty
  static uint32_t NextUInt();
};

}  // namespace engine
