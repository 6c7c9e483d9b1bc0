// plimsett-imagediff A.png B.png [--threshold N]: compares two screenshots of the same size
// pixel by pixel and prints one line of figures for scripts and people:
//   size 540x960 differing 1234 (0.24%) a_darker 1200 b_darker 34 mean 0.53 max 120 bbox 10,20-300,400
// A pixel differs when a colour channel differs by more than the threshold (default 8 of
// 255); it is darker in A (a_darker) when A's brightness is below B's by more than the
// threshold. mean is the mean absolute channel difference over the whole image. Exit 0,
// or 2 when a file cannot be read or the sizes differ.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/render/PngFile.h"

int main(int argc, char** argv) {
  if (argc != 3 && !(argc == 5 && std::string(argv[3]) == "--threshold")) {
    std::fprintf(stderr, "usage: plimsett-imagediff A.png B.png [--threshold N]\n");
    return 2;
  }
  const int threshold = argc == 5 ? std::atoi(argv[4]) : 8;
  engine::Image a, b;
  std::string error;
  if (!engine::ReadPng(argv[1], a, error) || !engine::ReadPng(argv[2], b, error)) {
    std::fprintf(stderr, "plimsett-imagediff: %s\n", error.c_str());
    return 2;
  }
  if (a.width != b.width || a.height != b.height) {
    std::fprintf(stderr, "plimsett-imagediff: sizes differ (%dx%d and %dx%d)\n", a.width, a.height, b.width, b.height);
    return 2;
  }
  long long differing = 0, aDarker = 0, bDarker = 0, sum = 0;
  int maxDiff = 0, x0 = a.width, y0 = a.height, x1 = -1, y1 = -1;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      const uint8_t* pa = &a.rgba[(static_cast<size_t>(y) * a.width + x) * 4];
      const uint8_t* pb = &b.rgba[(static_cast<size_t>(y) * b.width + x) * 4];
      int worst = 0, lumA = 0, lumB = 0;
      for (int c = 0; c < 3; ++c) {
        const int d = std::abs(pa[c] - pb[c]);
        worst = std::max(worst, d);
        sum += d;
        lumA += pa[c];
        lumB += pb[c];
      }
      maxDiff = std::max(maxDiff, worst);
      if (worst <= threshold) continue;
      ++differing;
      if ((lumB - lumA) / 3 > threshold) ++aDarker;
      if ((lumA - lumB) / 3 > threshold) ++bDarker;
      x0 = std::min(x0, x);
      y0 = std::min(y0, y);
      x1 = std::max(x1, x);
      y1 = std::max(y1, y);
    }
  }
  const double pixels = static_cast<double>(a.width) * a.height;
  std::printf("size %dx%d differing %lld (%.2f%%) a_darker %lld b_darker %lld mean %.2f max %d", a.width, a.height,
              differing, 100.0 * differing / pixels, aDarker, bDarker, sum / (pixels * 3.0), maxDiff);
  if (differing > 0) std::printf(" bbox %d,%d-%d,%d", x0, y0, x1, y1);
  std::printf("\n");
  return 0;
}
