#pragma once
// Tweens of any value through a getter and a setter, for modules that animate their own
// properties (fades, fills, material values). `target` is the object the value belongs to:
// the tween dies silently once it is destroyed (null: depends on nothing). The getter is
// called once, on the first update, for the start value.
//
//   TweenFloat(group, [group] { return group->alpha(); },
//              [group](float a) { group->SetAlpha(a); }, 0.0f, 0.3f);
//
// Keep captures small (up to two pointers) and steady-state tweening allocates nothing.

#include <cstdint>
#include <functional>

#include "engine/core/Math.h"

#include "engine/tween/TweenHandle.h"

namespace engine {

Tween TweenFloat(TweenTarget target, std::function<float()> getter, std::function<void(float)> setter, float end,
                 float duration);
Tween TweenVec3(TweenTarget target, std::function<Vec3()> getter, std::function<void(const Vec3&)> setter,
                const Vec3& end, float duration);
Tween TweenColor(TweenTarget target, std::function<Color()> getter, std::function<void(const Color&)> setter,
                 const Color& end, float duration);
// Integer values: the setter is called with every integer between the start and the value
// reached, in order, each once (a balance counting up by 37 shows all 37 steps); the first
// call reports the start value. An integer is written once it has been reached. Past
// MAX_COUNTER_STEPS integers in one update the setter gets only the value reached (a saved
// balance may be billions away: no frame makes billions of calls).
inline constexpr int64_t MAX_COUNTER_STEPS = 1000;
Tween TweenInt(TweenTarget target, std::function<int()> getter, std::function<void(int)> setter, int end,
               float duration);
// A counter from `from` to `to` with no getter.
Tween TweenCounter(TweenTarget target, int from, int to, float duration, std::function<void(int)> setter);

}  // namespace engine
