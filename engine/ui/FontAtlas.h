#pragma once
// Glyph images of every face and size the texts use, packed into one texture that grows on
// demand. A glyph is rasterised once per (face, pixel size, code point): texts whose numbers
// change every frame only reuse glyphs already there. When the texture is full it doubles
// (up to MAX_SIZE); beyond that it is cleared and refilled with what is drawn from then on.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Image.h"

namespace engine::ui {

class Font;

struct GlyphImage {
  Rect atlasRect{};     // pixels in the atlas, from its top-left; empty for blank glyphs
  Vec2 offset{0, 0};    // bottom-left of the image relative to the pen on the baseline, y up
  Vec2 size{0, 0};      // pixels
};

class FontAtlas {
 public:
  static constexpr int INITIAL_SIZE = 512;
  static constexpr int MAX_SIZE = 4096;

  FontAtlas();
  // The atlas of the running UI (one per engine, so a new renderer context uploads afresh).
  static FontAtlas& Current();

  // The glyph's image, rasterised now if it is not in the atlas yet. Copy the result: a
  // later call may rebuild the atlas.
  GlyphImage Glyph(const Font& font, int pixelSize, int glyphIndex);
  const std::shared_ptr<Texture>& texture() const { return _texture; }
  // Grows when coordinates of glyphs already handed out became invalid (resize, clear).
  uint64_t generation() const { return _generation; }
  // Texture coordinates of a fully covered texel (carets).
  Vec2 solidUv() const;
  size_t glyphCount() const { return _glyphs.size(); }

 private:
  bool Allocate(int w, int h, int& x, int& y);
  void Grow();
  void Clear();

  struct Shelf {
    int y, height, x;
  };
  std::shared_ptr<Texture> _texture;
  std::unordered_map<uint64_t, GlyphImage> _glyphs;
  std::vector<Shelf> _shelves;
  int _nextShelfY = 0;
  uint64_t _generation = 1;
};

}  // namespace engine::ui
