#pragma once
// A picture for UI images: a rectangle of a texture, with an optional border that a sliced
// image keeps unstretched (rounded corners of buttons and panels).

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/data/Asset.h"
#include "engine/render/Image.h"

namespace engine::ui {

class Sprite : public AssetBase {
  PLIMSETT_ASSET(Sprite)

 public:
  std::shared_ptr<Texture> texture;
  Rect rect{};                  // pixels of the texture, measured from its top-left corner
  Vec4 border{0, 0, 0, 0};      // left, bottom, right, top, in pixels
  float pixelsPerUnit = 100.0f;  // 100 = one sprite pixel per canvas unit

  // Size in canvas units (a canvas unit is one sprite pixel at 100 pixels per unit).
  Vec2 size() const { return Vec2(rect.width, rect.height) * (100.0f / pixelsPerUnit); }
  bool hasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
  // Texture coordinates (origin at the texture's top-left) of a point of the sprite given as
  // fractions of its width and height from the sprite's bottom-left.
  Vec2 UvAt(Vec2 fraction) const;

  // Makes sure the texture holds the sprite's pixels: a built-in picture is painted into its
  // atlas the first time it is drawn, not when it is loaded (a start-up loads every panel's
  // pictures; a headless run draws none). Its size and border are known before.
  void EnsurePixels() const;
  // Painting to do before the pixels are there (set by the library that made the sprite).
  void (*painter)(const std::string& name) = nullptr;
  std::string paintName;

 private:
  mutable bool _painted = false;
};

}  // namespace engine::ui
