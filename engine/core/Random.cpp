/*
 * All draws advance one shared generator, so a result depends on the seed and on how many draws
 * came before it.
 */
#include "engine/core/Random.h"

namespace engine {

namespace {
struct Pcg32 {
  uint64_t state = 0x853c49e6748fea9bULL;
  uint64_t inc = 0xda3e39cb94b95bdbULL;
  uint32_t Next() {
    const uint64_t old = state;
    state = old * 6364136223846793005ULL + inc;
    const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<uint32_t>(old >> 59u);
    // The mask keeps the left shift at 0 instead of 32 when rot is 0.
    return (xorshifted >> rot) | (xorshifted << ((-rot) & 31));
  }
};
Pcg32& G() {
  static Pcg32 g;
  return g;
}
}  // namespace

void Random::InitState(uint64_t seed) {
  auto& g = G();
  g.state = 0;
  // The increment has to be odd for the full period.
  g.inc = (seed << 1u) | 1u;
  g.Next();
  g.state += seed;
  g.Next();
}

uint32_t Random::NextUInt() { return G().Next(); }

float Random::value() { return static_cast<float>(G().Next()) / 4294967295.0f; }

float Random::Range(float min, float max) { return min + (max - min) * value(); }

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  const auto span = static_cast<uint32_t>(maxExclusive - min);
  // For Range(1, 7) the span is 6, and a draw of 20 gives 1 + 20 % 6 = 3.
  return min + static_cast<int>(G().Next() % span);
}

}  // namespace engine
