/*
 * Maps progress to eased progress with one closed formula per curve. EaseValue first settles the
 * end points and the parameter, then switches on the curve; bounce and elastic go through two
 * helpers, and their other variants are mirrored or halved copies of the same helper. Nothing is
 * stored between calls.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine {

namespace {

constexpr float PI = 3.14159265358979323846f;

// Four parabolas of equal steepness. Each later piece moves t to its own lowest point and lifts
// the result, so the pieces meet at 1: t = 1/2.75 gives 7.5625 / 7.5625 = 1, and t = 1 gives
// 0.015625 + 0.984375 = 1.
float OutBounce(float t) {
  constexpr float N = 7.5625f;
  constexpr float D = 2.75f;
  if (t < 1.0f / D) return N * t * t;
  if (t < 2.0f / D) {
    t -= 1.5f / D;
    return N * t * t + 0.75f;
  }
  if (t < 2.5f / D) {
    t -= 2.25f / D;
    return N * t * t + 0.9375f;
  }
  t -= 2.625f / D;
  return N * t * t + 0.984375f;
}

// Elastic with amplitude a >= 1 and period 0.3 (0.45 for in-out).
float InElastic(float t, float a, float period) {
  // Phase shift that makes the wave pass through 1 at t = 1, whatever the amplitude. An amplitude
  // below 1 would put asin out of its domain and give NaN; with a = 1 and period 0.3 the shift is
  // 0.075.
  const float s = period / (2 * PI) * std::asin(1.0f / a);
  t -= 1.0f;
  return -(a * std::pow(2.0f, 10.0f * t) * std::sin((t - s) * (2 * PI) / period));
}

}  // namespace

float EaseValue(Ease ease, float t, float parameter) {
  if (!(t > 0.0f)) return 0.0f;  // also NaN
  // The early returns make the ends exact. Some formulas miss them: InExpo at 0 would give 2^-10,
  // about 0.001.
  if (t >= 1.0f) return 1.0f;
  const float back = parameter >= 0.0f ? parameter : DEFAULT_BACK_OVERSHOOT;
  // Zero is a valid overshoot, but amplitudes below 1 fall back to the default: a parameter of 0.5
  // is used by Back and ignored by Elastic.
  const float amplitude = parameter >= 1.0f ? parameter : DEFAULT_ELASTIC_AMPLITUDE;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0f - std::cos(t * PI / 2);
    case Ease::OutSine: return std::sin(t * PI / 2);
    case Ease::InOutSine: return -(std::cos(PI * t) - 1.0f) / 2;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2.0f - t);
    // The in-out curves run the "in" shape at double speed and half height, then its mirror image:
    // 0.25 gives 0.125 and 0.75 gives 0.875.
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1.0f - std::pow(-2 * t + 2, 2.0f) / 2;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1.0f - std::pow(1.0f - t, 3.0f);
    case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1.0f - std::pow(-2 * t + 2, 3.0f) / 2;
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: return 1.0f - std::pow(1.0f - t, 4.0f);
    case Ease::InOutQuart: return t < 0.5f ? 8 * t * t * t * t : 1.0f - std::pow(-2 * t + 2, 4.0f) / 2;
    case Ease::InQuint: return t * t * t * t * t;
    case Ease::OutQuint: return 1.0f - std::pow(1.0f - t, 5.0f);
    case Ease::InOutQuint: return t < 0.5f ? 16 * t * t * t * t * t : 1.0f - std::pow(-2 * t + 2, 5.0f) / 2;
    case Ease::InExpo: return std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo: return 1.0f - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2.0f - std::pow(2.0f, -20 * t + 10)) / 2;
    case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc: return std::sqrt(1.0f - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4 * t * t)) / 2
                      : (std::sqrt(1.0f - std::pow(-2 * t + 2, 2.0f)) + 1) / 2;
    case Ease::InBack: return (back + 1) * t * t * t - back * t * t;
    case Ease::OutBack: {
      const float u = t - 1.0f;
      return 1.0f + (back + 1) * u * u * u + back * u * u;
    }
    case Ease::InOutBack: {
      // Half height would also halve the overshoot, so it is enlarged first; the default becomes
      // about 2.595, which keeps the dip near 10 %.
      const float c = back * 1.525f;
      return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c + 1) * 2 * t - c)) / 2
                      : (std::pow(2 * t - 2, 2.0f) * ((c + 1) * (t * 2 - 2) + c) + 2) / 2;
    }
    case Ease::InElastic: return InElastic(t, amplitude, 0.3f);
    case Ease::OutElastic: return 1.0f - InElastic(1.0f - t, amplitude, 0.3f);
    case Ease::InOutElastic:
      return t < 0.5f ? InElastic(2 * t, amplitude, 0.45f) / 2 : 1.0f - InElastic(2 - 2 * t, amplitude, 0.45f) / 2;
    case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return t < 0.5f ? (1.0f - OutBounce(1 - 2 * t)) / 2 : (1.0f + OutBounce(2 * t - 1)) / 2;
  }
  // Reached only with a value outside the enum, which then acts as Linear.
  return t;
}

const char* EaseName(Ease ease) {
  // Indexed by the enum's numeric value, so the order must match the declaration of Ease.
  static constexpr const char* NAMES[] = {
      "Linear",    "InSine",     "OutSine",      "InOutSine",  "InQuad",    "OutQuad",    "InOutQuad",
      "InCubic",   "OutCubic",   "InOutCubic",   "InQuart",    "OutQuart",  "InOutQuart", "InQuint",
      "OutQuint",  "InOutQuint", "InExpo",       "OutExpo",    "InOutExpo", "InCirc",     "OutCirc",
      "InOutCirc", "InBack",     "OutBack",      "InOutBack",  "InElastic", "OutElastic", "InOutElastic",
      "InBounce",  "OutBounce",  "InOutBounce"};
  const auto i = static_cast<unsigned>(ease);
  return i < sizeof(NAMES) / sizeof(NAMES[0]) ? NAMES[i] : "?";
}

}  // namespace engine
