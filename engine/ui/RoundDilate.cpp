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
  // rowMax[k]: the maxima over dx in [-k, k] of the current source row.
  std::vector<std::vector<uint8_t>> rowMax(static_cast<size_t>(radius) + 1, std::vector<uint8_t>(w));
  std::vector<uint8_t> out(coverage.size(), 0);
  for (int y = 0; y < height; ++y) {
    const uint8_t* src = &coverage[static_cast<size_t>(y) * w];
    std::copy(src, src + w, rowMax[0].begin());
    for (int k = 1; k <= radius; ++k) {
      const std::vector<uint8_t>& narrower = rowMax[static_cast<size_t>(k - 1)];
      std::vector<uint8_t>& wider = rowMax[static_cast<size_t>(k)];
      for (int x = 0; x < width; ++x) {
        uint8_t m = narrower[static_cast<size_t>(x)];
        if (x - k >= 0) m = std::max(m, src[x - k]);
        if (x + k < width) m = std::max(m, src[x + k]);
        wider[static_cast<size_t>(x)] = m;
      }
    }
    // This source row reaches the output rows within `radius` of it.
    for (int dy = -radius; dy <= radius; ++dy) {
      const int target = y - dy;
      if (target < 0 || target >= height) continue;
      const std::vector<uint8_t>& m = rowMax[static_cast<size_t>(halfWidth[static_cast<size_t>(dy < 0 ? -dy : dy)])];
      uint8_t* dst = &out[static_cast<size_t>(target) * w];
      for (size_t x = 0; x < w; ++x) dst[x] = std::max(dst[x], m[x]);
    }
  }
  return out;
}

}  // namespace engine::ui
