#pragma once
// A 5 x 7 block font drawn as plain quads, so service overlays can print short labels
// ("ADVERTISEMENT", a placement name, a countdown) without a font texture. Letters are
// shown in upper case; characters it lacks are drawn as '?'.

#include <string_view>

#include "engine/core/Math.h"

namespace engine {
class UiDrawList;
}

namespace platform {

class BlockFont {
 public:
  static constexpr int GLYPH_WIDTH = 5;   // cells
  static constexpr int GLYPH_HEIGHT = 7;  // cells
  static constexpr int ADVANCE = 6;       // cells from one glyph to the next

  // Width and height in pixels of `text` drawn with cells of `cellSize` pixels.
  static engine::Vec2 Measure(std::string_view text, float cellSize);
  // Draws `text` with its bottom-left corner at `origin` (pixels, origin bottom-left).
  static void Draw(engine::UiDrawList& list, std::string_view text, engine::Vec2 origin, float cellSize,
                   const engine::Color& color);
  // Draws `text` centred on `center`.
  static void DrawCentered(engine::UiDrawList& list, std::string_view text, engine::Vec2 center, float cellSize,
                           const engine::Color& color);
  // Rows of a glyph, top row first; bit 4 is the leftmost cell.
  static const unsigned char* Glyph(char c);
};

}  // namespace platform
