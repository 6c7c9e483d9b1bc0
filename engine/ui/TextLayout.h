#pragma once
// Lays out a text: rich-text tags, line breaks and word wrapping, alignment and vertical
// overflow. Works in pixels of the size the glyphs are rasterised at, measured from the
// top-left corner of the text's rectangle with y up (lines go to negative y).
//
// Tags (when rich text is on): <color=#RRGGBB>, <color=#RRGGBBAA> or <color=name> ... </color>,
// and <b> ... </b>. They nest. Anything else that looks like a tag is drawn as written.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/data/FieldVisitor.h"

namespace engine::ui {

class Font;

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

struct TextChar {
  uint32_t codepoint = 0;
  Color color{1, 1, 1, 1};
  bool colored = false;  // inside a colour tag
  bool bold = false;
};

// Decodes UTF-8 (invalid bytes become U+FFFD) and, when `rich`, applies tags.
std::vector<TextChar> ParseText(const std::string& text, bool rich);

struct TextLayoutSettings {
  float pixelSize = 32;  // em size in pixels
  bool bold = false;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Overflow;
  float lineSpacing = 1.0f;
  Vec2 extent{0, 0};  // rectangle size in pixels
};

struct PlacedGlyph {
  const Font* font = nullptr;
  int glyph = 0;
  Vec2 pen{0, 0};  // pen position on the baseline, pixels from the top-left, y up
  size_t charIndex = 0;
};

struct TextLayoutResult {
  std::vector<PlacedGlyph> glyphs;  // visible glyphs only (no spaces or line breaks)
  Vec2 size{0, 0};                  // width of the widest line, height of all lines (pixels)
  int lineCount = 0;
  bool fits = true;                 // nothing was cut and nothing overflows the rectangle
  // Pen position after each character (size chars + 1; index 0 = before the first), for carets;
  // filled only when asked.
  std::vector<Vec2> caretStops;
  float lineAscent = 0, lineDescent = 0;  // pixels (descent negative)
};

TextLayoutResult LayoutText(const std::vector<TextChar>& chars, const TextLayoutSettings& settings,
                            bool withCaretStops = false);

}  // namespace engine::ui

PLIMSETT_ENUM_NAMES(engine::ui::TextAnchor, {engine::ui::TextAnchor::UpperLeft, "UpperLeft"},
                    {engine::ui::TextAnchor::UpperCenter, "UpperCenter"}, {engine::ui::TextAnchor::UpperRight, "UpperRight"},
                    {engine::ui::TextAnchor::MiddleLeft, "MiddleLeft"}, {engine::ui::TextAnchor::MiddleCenter, "MiddleCenter"},
                    {engine::ui::TextAnchor::MiddleRight, "MiddleRight"}, {engine::ui::TextAnchor::LowerLeft, "LowerLeft"},
                    {engine::ui::TextAnchor::LowerCenter, "LowerCenter"}, {engine::ui::TextAnchor::LowerRight, "LowerRight"})
PLIMSETT_ENUM_NAMES(engine::ui::HorizontalWrapMode, {engine::ui::HorizontalWrapMode::Wrap, "Wrap"},
                    {engine::ui::HorizontalWrapMode::Overflow, "Overflow"})
PLIMSETT_ENUM_NAMES(engine::ui::VerticalWrapMode, {engine::ui::VerticalWrapMode::Truncate, "Truncate"},
                    {engine::ui::VerticalWrapMode::Overflow, "Overflow"})
