/*
 * Builds tweens that run through caller-supplied functions. Each public function checks its
 * callbacks, then hands a fill step to one shared helper, which creates a slot in the tween system
 * and lets that step store the callbacks and the end value. The returned handle carries the slot's
 * id.
 */
#include "engine/tween/ValueTweens.h"

#include "engine/log/Log.h"

namespace engine {

using detail::TweenOp;
using detail::TweenSlot;

namespace {

// Without the needed callbacks, logs a warning and returns a default Tween before any slot is
// created. Otherwise fill runs before this returns, so the callers' lambdas can capture their
// parameters by reference.
template <class F>
Tween Make(const char* name, TweenTarget target, TweenOp op, float duration, bool valid, F&& fill) {
  if (!valid) {
    Log::Warning("{}: a setter (and a getter) is needed", name);
    return {};
  }
  TweenSystem& tweens = TweenSystem::Get();
  const TweenId id = tweens.Create(op, target, duration);
  fill(*tweens.Edit(id));
  return Tween(id);
}

}  // namespace

Tween TweenFloat(TweenTarget target, std::function<float()> getter, std::function<void(float)> setter, float end,
                 float duration) {
  // Tested before the lambda moves both functions out.
  const bool valid = getter && setter;
  return Make("TweenFloat", target, TweenOp::Float, duration, valid, [&](TweenSlot& s) {
    s.access.emplace<detail::FloatAccess>(std::move(getter), std::move(setter));
    s.to = Vec4(end, 0, 0, 0);
  });
}

Tween TweenVec3(TweenTarget target, std::function<Vec3()> getter, std::function<void(const Vec3&)> setter,
                const Vec3& end, float duration) {
  const bool valid = getter && setter;
  return Make("TweenVec3", target, TweenOp::Vec3, duration, valid, [&](TweenSlot& s) {
    s.access.emplace<detail::Vec3Access>(std::move(getter), std::move(setter));
    s.to = Vec4(end, 0);
  });
}

Tween TweenColor(TweenTarget target, std::function<Color()> getter, std::function<void(const Color&)> setter,
                 const Color& end, float duration) {
  const bool valid = getter && setter;
  return Make("TweenColor", target, TweenOp::Color, duration, valid, [&](TweenSlot& s) {
    s.access.emplace<detail::ColorAccess>(std::move(getter), std::move(setter));
    s.to = Vec4(end.r, end.g, end.b, end.a);
  });
}

Tween TweenInt(TweenTarget target, std::function<int()> getter, std::function<void(int)> setter, int end,
               float duration) {
  const bool valid = getter && setter;
  return Make("TweenInt", target, TweenOp::Int, duration, valid, [&](TweenSlot& s) {
    s.access.emplace<detail::IntAccess>(std::move(getter), std::move(setter));
    // Kept as an int because a float would round large values: 16777217 would become 16777216.
    s.intTo = end;
  });
}

Tween TweenCounter(TweenTarget target, int from, int to, float duration, std::function<void(int)> setter) {
  const bool valid = static_cast<bool>(setter);
  return Make("TweenCounter", target, TweenOp::Int, duration, valid, [&](TweenSlot& s) {
    // The getter stays empty; the start value is given in intFrom instead.
    s.access.emplace<detail::IntAccess>(std::function<int()>(), std::move(setter));
    s.intFrom = from;
    s.intTo = to;
  });
}

}  // namespace engine
