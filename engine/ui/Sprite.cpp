#include "engine/ui/Sprite.h"

namespace engine::ui {

Vec2 Sprite::UvAt(Vec2 fraction) const {
  if (!texture) return fraction;
  const engine::Image& image = texture->pixels();  // a texture painted on first use has its size then
  if (image.empty()) return fraction;
  const float w = static_cast<float>(image.width);
  const float h = static_cast<float>(image.height);
  const float x = rect.x + fraction.x * rect.width;
  const float yFromTop = rect.y + (1.0f - fraction.y) * rect.height;
  return {x / w, yFromTop / h};
}

void Sprite::EnsurePixels() const {
  if (_painted || !painter) return;
  _painted = true;
  painter(paintName);
}

}  // namespace engine::ui
