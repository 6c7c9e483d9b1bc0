#pragma once
// Easing curves: progress t in [0, 1] -> eased progress. Every curve gives exactly 0 at t = 0
// and exactly 1 at t = 1 (a tween lands exactly on its end value); Back and Elastic overshoot
// in between. The curves are the well-known Penner equations, written out here rather than
// taken from a library: they are a few lines each, and owning them is what lets the end
// points be exact and the evaluation allocation-free.

namespace engine {

enum class Ease : unsigned char {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

inline constexpr Ease DEFAULT_EASE = Ease::OutQuad;
// Overshoot of the Back curves (about 10 % past the end).
inline constexpr float DEFAULT_BACK_OVERSHOOT = 1.70158f;
// Amplitude of the Elastic curves (1 = reaches exactly the end value at its peaks).
inline constexpr float DEFAULT_ELASTIC_AMPLITUDE = 1.0f;

// `parameter` is the Back overshoot or the Elastic amplitude; other curves ignore it.
// A negative value means the curve's default.
float EaseValue(Ease ease, float t, float parameter = -1.0f);

const char* EaseName(Ease ease);

}  // namespace engine
