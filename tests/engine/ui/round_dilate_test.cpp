/*
 * Checks RoundDilate, which spreads each pixel's value over a disc and keeps the largest where
 * discs overlap. One test compares it with a slow direct version on random images; the other
 * checks a single dot against the circle formula.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/ui/RoundDilate.h"

namespace {

// The brush applied pixel by pixel: the definition the fast form must match exactly.
std::vector<uint8_t> Reference(const std::vector<uint8_t>& src, int width, int height, int radius) {
  std::vector<uint8_t> out(src.size());
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint8_t best = 0;
      for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
          const int sx = x + dx, sy = y + dy;
          // The bounds tests come before the index below, so pixels outside the image add nothing.
          // At radius 5 the offset (3, 4) is in, as 25 <= 25, and (4, 4) is out.
          if (dx * dx + dy * dy > radius * radius || sx < 0 || sy < 0 || sx >= width || sy >= height) continue;
          best = std::max(best, src[static_cast<size_t>(sy * width + sx)]);
        }
      out[static_cast<size_t>(y * width + x)] = best;
    }
  return out;
}

struct Case {
  int width, height, radius;
  double density;  // share of pixels set
};

TEST(RoundDilate, MatchesTheBrushPixelByPixel) {
  // Includes images one pixel wide or high, a radius larger than the image, and radius 0, where
  // the output equals the source.
  const Case cases[] = {{37, 23, 5, 0.02}, {64, 9, 3, 0.1}, {1, 30, 4, 0.3}, {30, 1, 6, 0.3},
                        {12, 12, 20, 0.01}, {50, 40, 1, 0.05}, {25, 25, 0, 0.2}, {80, 60, 8, 0.002}};
  // The fixed seed repeats the same images on each run; the cases share the generator, so
  // reordering them changes their pixels.
  std::mt19937 random(7);
  for (const Case& c : cases) {
    std::vector<uint8_t> src(static_cast<size_t>(c.width * c.height), 0);
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    std::uniform_int_distribution<int> value(1, 255);
    for (auto& p : src)
      if (chance(random) < c.density) p = static_cast<uint8_t>(value(random));
    EXPECT_EQ(engine::ui::RoundDilate(src, c.width, c.height, c.radius), Reference(src, c.width, c.height, c.radius))
        << c.width << "x" << c.height << " radius " << c.radius;
  }
}

TEST(RoundDilate, OneDotBecomesADiscClippedAtTheEdge) {
  constexpr int W = 9, H = 7, R = 3;
  std::vector<uint8_t> src(W * H, 0);
  // The disc passes the left and top edges, so a missing clip could wrap into a neighbouring row.
  src[1 * W + 1] = 200;  // near the top-left corner
  const std::vector<uint8_t> out = engine::ui::RoundDilate(src, W, H, R);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const int dx = x - 1, dy = y - 1;
      EXPECT_EQ(out[static_cast<size_t>(y * W + x)], dx * dx + dy * dy <= R * R ? 200 : 0) << x << "," << y;
    }
}

}  // namespace
