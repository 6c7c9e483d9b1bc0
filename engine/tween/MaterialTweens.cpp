/*
 * Builds tweens that drive a named material property. Each public function picks an operation and
 * passes Make a small callback that writes the end value into the new slot; playback is left to
 * the tween system.
 */
#include "engine/tween/MaterialTweens.h"

#include "engine/log/Log.h"
#include "engine/render/Material.h"

namespace engine {

using detail::TweenOp;
using detail::TweenSlot;

namespace {

template <class F>
Tween Make(const char* name, const std::shared_ptr<Material>& material, std::string_view property, TweenOp op,
           float duration, F&& fill) {
  if (!material) {
    Log::Warning("{}: no material to animate", name);
    return {};
  }
  TweenSystem& tweens = TweenSystem::Get();
  // No target object is given; the slot's shared pointer holds the material instead, so only a
  // link set by the caller ties the tween to an object's lifetime.
  const TweenId id = tweens.Create(op, nullptr, duration);
  TweenSlot& s = *tweens.Edit(id);
  s.material = material;
  s.property.assign(property);
  fill(s);
  return Tween(id);
}

constexpr std::string_view MAIN_COLOR = "_Color";

}  // namespace

Tween DOFloat(const std::shared_ptr<Material>& material, std::string_view property, float end, float duration) {
  return Make("DOFloat", material, property, TweenOp::MaterialFloat, duration,
              [&](TweenSlot& s) { s.to = Vec4(end, 0, 0, 0); });
}

Tween DOColor(const std::shared_ptr<Material>& material, std::string_view property, const Color& end, float duration) {
  return Make("DOColor", material, property, TweenOp::MaterialColor, duration,
              [&](TweenSlot& s) { s.to = Vec4(end.r, end.g, end.b, end.a); });
}

Tween DOColor(const std::shared_ptr<Material>& material, const Color& end, float duration) {
  return DOColor(material, MAIN_COLOR, end, duration);
}

Tween DOFade(const std::shared_ptr<Material>& material, float endAlpha, float duration) {
  return Make("DOFade", material, MAIN_COLOR, TweenOp::MaterialColor, duration, [&](TweenSlot& s) {
    // The same colour operation as DOColor, told apart by this flag. The zeros in the end value
    // are fillers; only its fourth component carries the requested alpha.
    s.alphaOnly = true;
    s.to = Vec4(0, 0, 0, endAlpha);
  });
}

}  // namespace engine
