#pragma once
// The game's built-in pictures, drawn from shapes when first needed: coins, bucks, stars,
// arrows, locks, progress dots, badges, buttons and panels. One style throughout: flat bright
// fills with a soft top light, a darker outline of the same hue and a soft drop shadow. The
// button, panel and bar pictures are white or grey so an image colour tints them.

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Image.h"

namespace engine::ui {

struct SpriteDesign {
  std::string name;
  int width = 0;
  int height = 0;
  Vec4 border{0, 0, 0, 0};  // left, bottom, right, top in pixels (sliced pictures)
};

// Every built-in picture, in a fixed order.
const std::vector<SpriteDesign>& BuiltInSpriteDesigns();
// Draws one built-in picture; an empty image for an unknown name.
engine::Image DrawBuiltInSprite(const std::string& name);

}  // namespace engine::ui
