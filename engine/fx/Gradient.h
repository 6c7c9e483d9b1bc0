#pragma once
// Values that change over a normalised time t in [0, 1] (a particle's or a trail point's
// life): colour gradients and float curves, linear between keys, flat beyond the ends.
//
// Data files: {"keys": [{"time": 0, "color": "#FFFFFF"}, {"time": 1, "color": "#FFFFFF00"}]}

#include <vector>

#include "engine/core/Math.h"
#include "engine/data/FieldVisitor.h"

namespace engine {

struct GradientKey {
  float time = 0.0f;  // [0, 1]
  Color color;
  void VisitFields(FieldVisitor& v) {
    v("time", time);
    v("color", color);
  }
};

struct Gradient {
  std::vector<GradientKey> keys;  // by time; empty = white

  Color Evaluate(float t) const;
  static Gradient Constant(const Color& c) { return Gradient{{{0.0f, c}}}; }
  static Gradient Between(const Color& from, const Color& to) { return Gradient{{{0.0f, from}, {1.0f, to}}}; }
  void VisitFields(FieldVisitor& v) { v("keys", keys); }
};

struct CurveKey {
  float time = 0.0f;  // [0, 1]
  float value = 1.0f;
  void VisitFields(FieldVisitor& v) {
    v("time", time);
    v("value", value);
  }
};

struct Curve {
  std::vector<CurveKey> keys;  // by time; empty = 1

  float Evaluate(float t) const;
  static Curve Constant(float value) { return Curve{{{0.0f, value}}}; }
  static Curve Between(float from, float to) { return Curve{{{0.0f, from}, {1.0f, to}}}; }
  void VisitFields(FieldVisitor& v) { v("keys", keys); }
};

}  // namespace engine
