#pragma once
// Tweens of a material's named properties (hit flashes, dissolves, fades of 3D objects). The
// tween keeps the material alive; tie it to an object with SetLink(renderer) so that it dies
// with that object. Property names up to 15 characters keep the tween allocation-free.

#include <memory>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class Material;

Tween DOFloat(const std::shared_ptr<Material>& material, std::string_view property, float end, float duration);
Tween DOColor(const std::shared_ptr<Material>& material, std::string_view property, const Color& end, float duration);
// The main colour, "_Color".
Tween DOColor(const std::shared_ptr<Material>& material, const Color& end, float duration);
// The alpha of the main colour only.
Tween DOFade(const std::shared_ptr<Material>& material, float endAlpha, float duration);

}  // namespace engine
