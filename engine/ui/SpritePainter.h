#pragma once
// Paints anti-aliased shapes into a picture from signed distance functions: a shape is a
// function from a point to its signed distance (negative inside), and its edge is smoothed
// over one pixel (or `feather` pixels, for soft shadows and glows). Drawing happens in "units":
// the centre of the picture is (0, 0), y points up, and one unit is `unitPixels` pixels.

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Image.h"

namespace engine::ui {

namespace sdf {

inline float Circle(Vec2 p, Vec2 c, float r) { return glm::length(p - c) - r; }

// Box centred at c with half extents `half`, corners rounded by `radius`.
inline float Box(Vec2 p, Vec2 c, Vec2 half, float radius = 0.0f) {
  const Vec2 q = glm::abs(p - c) - half + Vec2(radius);
  return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// Capsule around the segment a-b.
inline float Segment(Vec2 p, Vec2 a, Vec2 b, float radius) {
  const Vec2 pa = p - a, ba = b - a;
  const float h = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-12f), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - radius;
}

inline float Ring(Vec2 p, Vec2 c, float r, float thickness) { return std::abs(glm::length(p - c) - r) - thickness * 0.5f; }

// Ellipse (approximate distance, exact on the axes; good for anti-aliasing).
inline float Ellipse(Vec2 p, Vec2 c, Vec2 radii) {
  const Vec2 q = (p - c) / radii;
  const float k = glm::length(q);
  if (k < 1e-6f) return -std::min(radii.x, radii.y);
  const float k1 = glm::length(q / radii);
  return k * (k - 1.0f) / std::max(k1, 1e-6f);
}

// Exact distance to a simple polygon (vertices in order).
float Polygon(Vec2 p, const std::vector<Vec2>& v);

// Arc of the circle (c, r) from angle a0 to a1 (degrees, counter-clockwise), `thickness` wide
// with round ends.
float Arc(Vec2 p, Vec2 c, float r, float a0Degrees, float a1Degrees, float thickness);

// Points of a regular star (n tips) around c.
std::vector<Vec2> StarPoints(Vec2 c, float outer, float inner, int tips, float rotationDegrees = 90.0f);

inline Vec2 Rotate(Vec2 p, float degrees) {
  const float a = glm::radians(degrees);
  const float c = std::cos(a), s = std::sin(a);
  return {c * p.x - s * p.y, s * p.x + c * p.y};
}

inline float Union(float a, float b) { return std::min(a, b); }
inline float Intersect(float a, float b) { return std::max(a, b); }
inline float Subtract(float a, float b) { return std::max(a, -b); }

}  // namespace sdf

class SpritePainter {
 public:
  SpritePainter(int width, int height, float unitPixels)
      : _width(width), _height(height), _unit(unitPixels), _pixels(static_cast<size_t>(width * height), Vec4(0)) {}

  int width() const { return _width; }
  int height() const { return _height; }
  float unitPixels() const { return _unit; }
  // Moves the drawing: shapes at (0, 0) land `offset` units from the centre.
  void SetOrigin(Vec2 offset) { _origin = offset; }
  // Half the picture's size in units.
  Vec2 halfExtent() const { return Vec2(_width, _height) * 0.5f / _unit; }

  // Paints `shape` (point in units -> signed distance in units) with `paint` (point in units
  // -> colour), blending over what is there.
  template <class Shape, class Paint>
  void Fill(Shape&& shape, Paint&& paint, float featherPixels = 1.0f) {
    const float cx = _width * 0.5f, cy = _height * 0.5f;
    for (int y = 0; y < _height; ++y) {
      for (int x = 0; x < _width; ++x) {
        const Vec2 p = Vec2((x + 0.5f - cx) / _unit, (y + 0.5f - cy) / _unit) - _origin;
        const float d = shape(p) * _unit;
        const float coverage = std::clamp(0.5f - d / featherPixels, 0.0f, 1.0f);
        if (coverage <= 0.0f) continue;
        const Color c = paint(p);
        const float a = c.a * coverage;
        Vec4& dst = _pixels[static_cast<size_t>(y * _width + x)];
        dst = Vec4(c.r * a, c.g * a, c.b * a, a) + dst * (1.0f - a);
      }
    }
  }
  template <class Shape>
  void FillColor(Shape&& shape, const Color& color, float featherPixels = 1.0f) {
    Fill(shape, [&](Vec2) { return color; }, featherPixels);
  }

  // Straight-alpha RGBA8, rows from the top. Fully transparent pixels take the colour of
  // their visible neighbours so that filtering at the edges does not pull in black.
  engine::Image Finish() const;

 private:
  int _width, _height;
  float _unit;
  Vec2 _origin{0, 0};
  std::vector<Vec4> _pixels;  // premultiplied, rows from the bottom
};

// Paints: colour as a function of the point.
struct VerticalGradient {
  Color top, bottom;
  float yTop, yBottom;  // units
  Color operator()(Vec2 p) const {
    const float t = std::clamp((p.y - yBottom) / (yTop - yBottom), 0.0f, 1.0f);
    return Color::Lerp(bottom, top, t);
  }
};

}  // namespace engine::ui
