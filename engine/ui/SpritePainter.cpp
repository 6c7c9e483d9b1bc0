/*
 * Measures signed distances to shapes, negative inside and positive outside, and converts a
 * painter's float pixels into an 8-bit image. StarPoints yields a vertex list that Polygon can
 * measure. Finish leaves the painter unchanged: it divides out alpha, spreads colour into clear
 * pixels, then flips the rows.
 */
#include "engine/ui/SpritePainter.h"

namespace engine::ui {

namespace sdf {

float Polygon(Vec2 p, const std::vector<Vec2>& v) {
  const size_t n = v.size();
  // Too few points to enclose anything: the huge distance puts every p far outside.
  if (n < 3) return 1e9f;
  float d = glm::dot(p - v[0], p - v[0]);
  float s = 1.0f;
  // j trails i, so the first edge joins the last point to the first and closes the outline.
  for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
    const Vec2 e = v[j] - v[i];
    const Vec2 w = p - v[i];
    // Nearest point on the edge, clamped to its ends. Neighbouring points must differ, as the
    // squared edge length is the divisor.
    const Vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
    d = std::min(d, glm::dot(b, b));
    // Each edge crossed by a horizontal ray from p flips the sign, so an odd count means inside.
    // For the square (0,0), (2,0), (2,2), (0,2) and p = (1,1), one edge flips it and the result is
    // -1.
    const bool c0 = p.y >= v[i].y, c1 = p.y < v[j].y, c2 = e.x * w.y > e.y * w.x;
    if ((c0 && c1 && c2) || (!c0 && !c1 && !c2)) s = -s;
  }
  return s * std::sqrt(d);
}

float Arc(Vec2 p, Vec2 c, float r, float a0Degrees, float a1Degrees, float thickness) {
  const Vec2 q = p - c;
  float a = glm::degrees(std::atan2(q.y, q.x));
  // Angle of q measured from a0, in [0, 360).
  float rel = std::fmod(a - a0Degrees, 360.0f);
  // fmod keeps the sign of its input: an angle of -170 measured from 90 gives -260, which becomes
  // 100.
  if (rel < 0) rel += 360.0f;
  // The end angle must not be less than the start. An arc across zero is written 350 to 370, not
  // 350 to 10.
  const float span = a1Degrees - a0Degrees;
  if (rel <= span) return std::abs(glm::length(q) - r) - thickness * 0.5f;
  const Vec2 e0 = c + r * Vec2(std::cos(glm::radians(a0Degrees)), std::sin(glm::radians(a0Degrees)));
  const Vec2 e1 = c + r * Vec2(std::cos(glm::radians(a1Degrees)), std::sin(glm::radians(a1Degrees)));
  // Beyond the sweep the nearer end point counts, which gives the stroke round ends.
  return std::min(glm::length(p - e0), glm::length(p - e1)) - thickness * 0.5f;
}

std::vector<Vec2> StarPoints(Vec2 c, float outer, float inner, int tips, float rotationDegrees) {
  std::vector<Vec2> pts;
  // Outer and inner points alternate, starting with a tip at the rotation angle; 5 tips give 10
  // points 36 degrees apart.
  for (int i = 0; i < tips * 2; ++i) {
    const float a = glm::radians(rotationDegrees + 180.0f * static_cast<float>(i) / static_cast<float>(tips));
    const float r = (i % 2 == 0) ? outer : inner;
    pts.push_back(c + r * Vec2(std::cos(a), std::sin(a)));
  }
  return pts;
}

}  // namespace sdf

engine::Image SpritePainter::Finish() const {
  const size_t n = _pixels.size();
  std::vector<Vec4> straight(n, Vec4(0));
  std::vector<uint8_t> known(n, 0);
  for (size_t i = 0; i < n; ++i) {
    const Vec4& p = _pixels[i];
    if (p.w > 1e-4f) {
      // Stored colours are multiplied by alpha: red 0.25 at alpha 0.5 becomes 0.5. The threshold
      // avoids dividing by almost nothing.
      straight[i] = Vec4(Vec3(p) / p.w, p.w);
      known[i] = 1;
    }
  }
  // Bleed colours outwards a few pixels (alpha stays zero). Each pass only visits the pixels
  // next to those the last one made known: the rest of a mostly clear picture stays clear.
  std::vector<size_t> newlyKnown;
  for (size_t i = 0; i < n; ++i)
    if (known[i]) newlyKnown.push_back(i);
  std::vector<int> visited(n, -1);
  std::vector<size_t> candidates, next;
  // Without this, filtering at an edge would mix in the black of the clear pixels beside it.
  for (int pass = 0; pass < 4; ++pass) {
    candidates.clear();
    for (size_t k : newlyKnown) {
      const int x = static_cast<int>(k % static_cast<size_t>(_width)), y = static_cast<int>(k / static_cast<size_t>(_width));
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= _width || ny >= _height) continue;
          const size_t j = static_cast<size_t>(ny * _width + nx);
          // Holding the pass number lets visited queue a pixel once per pass without being
          // cleared.
          if (known[j] || visited[j] == pass) continue;
          visited[j] = pass;
          candidates.push_back(j);
        }
      }
    }
    next.clear();
    for (size_t i : candidates) {
      const int x = static_cast<int>(i % static_cast<size_t>(_width)), y = static_cast<int>(i / static_cast<size_t>(_width));
      Vec3 sum(0);
      int count = 0;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= _width || ny >= _height) continue;
          const size_t j = static_cast<size_t>(ny * _width + nx);
          if (known[j]) {
            sum += Vec3(straight[j]);
            ++count;
          }
        }
      }
      // Count is at least 1, since a candidate always touches a known pixel.
      straight[i] = Vec4(sum / static_cast<float>(count), 0.0f);
      next.push_back(i);
    }
    // Marked only after the whole pass, so averages do not depend on visiting order.
    for (size_t i : next) known[i] = 1;
    newlyKnown.swap(next);
  }
  engine::Image img;
  img.width = _width;
  img.height = _height;
  img.rgba.resize(n * 4);
  for (int y = 0; y < _height; ++y) {
    for (int x = 0; x < _width; ++x) {
      const Vec4& s = straight[static_cast<size_t>(y * _width + x)];
      // Row 0 is the bottom while painting but the top in the image: with height 4, y = 0 lands in
      // row 3.
      uint8_t* o = &img.rgba[static_cast<size_t>(((_height - 1 - y) * _width + x) * 4)];
      for (int k = 0; k < 4; ++k) o[k] = static_cast<uint8_t>(std::lround(std::clamp(s[k], 0.0f, 1.0f) * 255.0f));
    }
  }
  return img;
}

}  // namespace engine::ui
