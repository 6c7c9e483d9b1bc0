/*
 * Composes the icon pixel by pixel: an orange gradient, white rays at 35 percent, then the bat,
 * with the rounded outline going into alpha at the end. Positions are fractions of the icon's
 * width, so the same numbers serve each size. Blending is done in floats and rounded to bytes once
 * per pixel.
 */
#include "game/ui/AppIcon.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/SpriteArt.h"

namespace game {

namespace {

struct Rgba {
  float r, g, b, a;
};

Rgba Sample(const engine::Image& img, float u, float v) {  // bilinear, u and v in [0, 1]
  if (img.empty()) return {0, 0, 0, 0};
  // Pixel centres lie at half positions, hence the 0.5: in a picture 4 wide, u = 0.5 gives 1.5, an
  // even mix of pixels 1 and 2. Clamping repeats the border pixels for coordinates outside [0, 1].
  const float x = std::clamp(u * img.width - 0.5f, 0.0f, img.width - 1.0f);
  const float y = std::clamp(v * img.height - 0.5f, 0.0f, img.height - 1.0f);
  const int x0 = static_cast<int>(x), y0 = static_cast<int>(y);
  const int x1 = std::min(x0 + 1, img.width - 1), y1 = std::min(y0 + 1, img.height - 1);
  const float fx = x - x0, fy = y - y0;
  auto at = [&](int px, int py, int c) { return img.rgba[(static_cast<size_t>(py) * img.width + px) * 4 + c] / 255.0f; };
  float ch[4];
  for (int c = 0; c < 4; ++c)
    ch[c] = (at(x0, y0, c) * (1 - fx) + at(x1, y0, c) * fx) * (1 - fy) + (at(x0, y1, c) * (1 - fx) + at(x1, y1, c) * fx) * fy;
  return {ch[0], ch[1], ch[2], ch[3]};
}

// The colour sum is right only over an opaque `dst`. The orange base has alpha 1 and keeps it,
// since a + 1 * (1 - a) = 1.
void Over(Rgba& dst, const Rgba& src, float opacity) {
  const float a = src.a * opacity;
  dst.r = src.r * a + dst.r * (1 - a);
  dst.g = src.g * a + dst.g * (1 - a);
  dst.b = src.b * a + dst.b * (1 - a);
  dst.a = a + dst.a * (1 - a);
}

// Coverage of a rounded square of half-size 0.5 and corner radius `r` at (x, y) in [0, 1],
// with a soft edge of `edge` (both in icon widths).
float RoundedSquare(float x, float y, float r, float edge) {
  // Distance beyond the inner square on which the corner circles are centred. With r = 0.22, the
  // middle of a side gives d = 0 and coverage 0.5, while the corner (0, 0) gives d of about 0.09
  // and coverage 0.
  const float dx = std::max(std::abs(x - 0.5f) - (0.5f - r), 0.0f);
  const float dy = std::max(std::abs(y - 0.5f) - (0.5f - r), 0.0f);
  const float d = std::sqrt(dx * dx + dy * dy) - r;  // < 0 inside
  return std::clamp(0.5f - d / edge, 0.0f, 1.0f);
}

}  // namespace

engine::Image MakeAppIcon(int size) {
  // The lower bound also keeps zero and negative sizes out of the divisions below.
  size = std::clamp(size, 16, 1024);
  const engine::Image rays = engine::ui::DrawBuiltInSprite("rays");
  const engine::Image bat = engine::ui::DrawBuiltInSprite("weapon_bat");
  engine::Image icon;
  icon.width = icon.height = size;
  icon.rgba.resize(static_cast<size_t>(size) * size * 4);
  // One and a half pixels, in icon widths, so the outline is equally soft at each size.
  const float edge = 1.5f / size;
  for (int py = 0; py < size; ++py) {
    for (int px = 0; px < size; ++px) {
      const float u = (px + 0.5f) / size, v = (py + 0.5f) / size;
      const float cover = RoundedSquare(u, v, 0.22f, edge);
      // Warm orange, lighter at the top.
      Rgba c{1.0f - 0.05f * v, 0.66f - 0.26f * v, 0.2f - 0.1f * v, 1.0f};
      Over(c, {1, 1, 1, Sample(rays, u, v).a}, 0.35f);
      // The bat fills most of the square, slightly down from the centre.
      const float s = 1.25f;
      // Scaling the coordinates by 1.25 shrinks the picture to 80 percent of the icon. They then
      // run past [0, 1], where Sample repeats the picture's border.
      Over(c, Sample(bat, (u - 0.5f) * s + 0.5f, (v - 0.53f) * s + 0.5f), 1.0f);
      uint8_t* p = &icon.rgba[(static_cast<size_t>(py) * size + px) * 4];
      p[0] = static_cast<uint8_t>(std::lround(std::clamp(c.r, 0.0f, 1.0f) * 255));
      p[1] = static_cast<uint8_t>(std::lround(std::clamp(c.g, 0.0f, 1.0f) * 255));
      p[2] = static_cast<uint8_t>(std::lround(std::clamp(c.b, 0.0f, 1.0f) * 255));
      // Alpha is the outline's coverage alone; the colours are not multiplied by it.
      p[3] = static_cast<uint8_t>(std::lround(cover * 255));
    }
  }
  return icon;
}

}  // namespace game
