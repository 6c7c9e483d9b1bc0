/*
 * Maps a time t to a colour or a number by finding the two neighbouring keys around it and
 * blending them. Both Evaluate methods share one template, which relies on keys sorted by time.
 */
#include "engine/fx/Gradient.h"

#include <algorithm>

namespace engine {

namespace {
template <class Key, class Value, class Lerp>
Value EvaluateKeys(const std::vector<Key>& keys, float t, Value empty, Value (*get)(const Key&), Lerp lerp) {
  if (keys.empty()) return empty;
  if (t <= keys.front().time) return get(keys.front());
  if (t >= keys.back().time) return get(keys.back());
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].time) {
      const float span = keys[i].time - keys[i - 1].time;
      // Keys nearly at the same time would divide by almost zero, so the later key wins. Keys at
      // 0.2 and 0.6 with t = 0.3 give f = 0.25.
      const float f = span > 1e-6f ? (t - keys[i - 1].time) / span : 1.0f;
      return lerp(get(keys[i - 1]), get(keys[i]), f);
    }
  }
  return get(keys.back());
}
Color KeyColor(const GradientKey& k) { return k.color; }
float KeyValue(const CurveKey& k) { return k.value; }
}  // namespace

Color Gradient::Evaluate(float t) const {
  return EvaluateKeys(keys, t, Color::White(), &KeyColor, [](const Color& a, const Color& b, float f) { return Color::Lerp(a, b, f); });
}

float Curve::Evaluate(float t) const {
  return EvaluateKeys(keys, t, 1.0f, &KeyValue, [](float a, float b, float f) { return a + (b - a) * f; });
}

}  // namespace engine
