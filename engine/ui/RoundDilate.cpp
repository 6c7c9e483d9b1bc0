// Byte loops of maxima: widened to vector instructions they run about fifteen times faster.
// GCC widens loops at -O2 only with this; Clang does so by default.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC optimize("tree-vectorize")
#endif

#include "engine/ui/RoundDilate.h"

#include <algorithm>

namespace engine::ui {

std::vector<uint8_t> RoundDilate(const std::vector<uint8_t>& coverage, int width, int height, int radius) {
  if (radius <= 0 || width <= 0 || height <= 0) return coverage;
  const size_t w = static_cast<size_t>(width);
  // Half width of the brush's row dy pixels off its centre.
  std::vector<int> halfWidth(static_cast<size_t>(radius) + 1);
  for (int dy = 0; dy <= radius; ++dy) {
    int dx = 0;
    while ((dx + 1) * (dx + 1) + dy * dy <= radius * radius) ++dx;
    halfWidth[static_cast<size_t>(dy)] = dx;
  }
  // rowMax[k]: the maxima over dx in [-k, k] of the current source row, each grown from the
  // one before by the two pixels k away (plain loops over bytes, which the compiler widens).
  std::vector<uint8_t> rowMax((static_cast<size_t>(radius) + 1) * w);
  std::vector<uint8_t> out(coverage.size(), 0);
  for (int y = 0; y < height; ++y) {
    const uint8_t* __restrict src = &coverage[static_cast<size_t>(y) * w];
    std::copy(src, src + w, rowMax.begin());
    for (int k = 1; k <= radius; ++k) {
      const uint8_t* __restrict narrower = &rowMax[static_cast<size_t>(k - 1) * w];
      uint8_t* __restrict wider = &rowMax[static_cast<size_t>(k) * w];
      const size_t step = static_cast<size_t>(k);
      for (size_t x = 0; x < w; ++x) wider[x] = narrower[x];
      for (size_t x = step; x < w; ++x) wider[x] = std::max(wider[x], src[x - step]);
      for (size_t x = 0; x + step < w; ++x) wider[x] = std::max(wider[x], src[x + step]);
    }
    // This source row reaches the output rows within `radius` of it.
    for (int dy = -radius; dy <= radius; ++dy) {
      const int target = y - dy;
      if (target < 0 || target >= height) continue;
      const uint8_t* __restrict m = &rowMax[static_cast<size_t>(halfWidth[static_cast<size_t>(dy < 0 ? -dy : dy)]) * w];
      uint8_t* __restrict dst = &out[static_cast<size_t>(target) * w];
      for (size_t x = 0; x < w; ++x) dst[x] = std::max(dst[x], m[x]);
    }
  }
  return out;
}

}  // namespace engine::ui
