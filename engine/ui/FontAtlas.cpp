/*
 * Packs glyph images into one RGBA texture, in horizontal shelves filled from left to right.
 * Glyph() answers from its map or rasterises, finds room through Allocate(), and calls Grow() or
 * Clear() until the glyph fits. The texture's version rises whenever pixels change, the generation
 * only when texture coordinates already handed out stop being valid.
 */
#include "engine/ui/FontAtlas.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/ui/Font.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

namespace {
constexpr int GLYPH_PADDING = 1;  // empty pixels around each glyph, against filtering bleed
constexpr int SOLID_SIZE = 4;     // opaque block at the top-left for carets
}  // namespace

// The size must be set before Clear(), which allocates the pixels from it.
FontAtlas::FontAtlas() : _texture(std::make_shared<Texture>()) {
  _texture->image.width = INITIAL_SIZE;
  _texture->image.height = INITIAL_SIZE;
  Clear();
}

FontAtlas& FontAtlas::Current() {
  if (UiSystem* ui = UiSystem::Current()) return ui->fontAtlas();
  static FontAtlas fallback;  // no engine running (tools)
  return fallback;
}

void FontAtlas::Clear() {
  Image& img = _texture->image;
  // Coverage lives in alpha; colour is white so the atlas also draws right as plain RGBA.
  img.rgba.assign(static_cast<size_t>(img.width * img.height * 4), 0);
  for (size_t i = 0; i < img.rgba.size(); i += 4) img.rgba[i] = img.rgba[i + 1] = img.rgba[i + 2] = 255;
  for (int y = 0; y < SOLID_SIZE; ++y)
    for (int x = 0; x < SOLID_SIZE; ++x) img.rgba[static_cast<size_t>((y * img.width + x) * 4 + 3)] = 255;
  _glyphs.clear();
  _shelves.clear();
  // The solid block takes the start of the first shelf; very low glyphs may still be placed to its
  // right.
  _shelves.push_back(Shelf{0, SOLID_SIZE + GLYPH_PADDING, SOLID_SIZE + GLYPH_PADDING});
  _nextShelfY = SOLID_SIZE + GLYPH_PADDING;
  ++_texture->version;
  ++_generation;
}

// The middle of the solid block, so filtering touches only opaque texels. It is normalised, so it
// changes with the texture size: 2/512 at first, 2/1024 once that side doubles.
Vec2 FontAtlas::solidUv() const {
  return {SOLID_SIZE * 0.5f / static_cast<float>(_texture->image.width),
          SOLID_SIZE * 0.5f / static_cast<float>(_texture->image.height)};
}

bool FontAtlas::Allocate(int w, int h, int& x, int& y) {
  const int width = _texture->image.width, height = _texture->image.height;
  const int pw = w + GLYPH_PADDING, ph = h + GLYPH_PADDING;
  // Best-fitting existing shelf: the lowest one tall enough with room left.
  Shelf* best = nullptr;
  for (Shelf& s : _shelves) {
    if (s.height >= ph && s.x + pw <= width && (!best || s.height < best->height)) best = &s;
  }
  // A much taller shelf would waste space, so a new one is tried first. A glyph 20 high needs 21
  // with padding and accepts shelves up to 21 + 10 + 2 = 33.
  if (best && best->height <= ph + ph / 2 + 2) {
    x = best->x;
    y = best->y;
    best->x += pw;
    return true;
  }
  if (_nextShelfY + ph <= height && pw <= width) {
    _shelves.push_back(Shelf{_nextShelfY, ph, pw});
    x = 0;
    y = _nextShelfY;
    _nextShelfY += ph;
    return true;
  }
  if (best) {  // a loose fit beats no fit
    x = best->x;
    y = best->y;
    best->x += pw;
    return true;
  }
  return false;
}

// Doubles the height of a square texture and the width of a tall one: 512x512, 512x1024,
// 1024x1024. Existing shelves gain room on their right when the width doubles.
void FontAtlas::Grow() {
  Image& img = _texture->image;
  const int oldW = img.width, oldH = img.height;
  const int newW = oldH > oldW ? oldW * 2 : oldW;
  const int newH = oldH > oldW ? oldH : oldH * 2;
  std::vector<uint8_t> pixels(static_cast<size_t>(newW * newH * 4), 0);
  for (size_t i = 0; i < pixels.size(); i += 4) pixels[i] = pixels[i + 1] = pixels[i + 2] = 255;
  // Copied row by row, because a wider texture moves the start of each row.
  for (int y = 0; y < oldH; ++y)
    std::copy_n(&img.rgba[static_cast<size_t>(y * oldW * 4)], oldW * 4, &pixels[static_cast<size_t>(y * newW * 4)]);
  img.rgba.swap(pixels);
  img.width = newW;
  img.height = newH;
  // Glyph rectangles are in pixels and stay put; only normalised coordinates change.
  ++_texture->version;
  ++_generation;
}

GlyphImage FontAtlas::Glyph(const Font& font, int pixelSize, int glyphIndex) {
  // Font id, pixel size and glyph index sit in separate bits, so keys stay distinct while the id
  // and the size each fit in 16 bits.
  const uint64_t key = (static_cast<uint64_t>(font.id()) << 48) | (static_cast<uint64_t>(pixelSize & 0xffff) << 32) |
                       static_cast<uint32_t>(glyphIndex);
  if (auto it = _glyphs.find(key); it != _glyphs.end()) return it->second;

  std::vector<uint8_t> coverage;
  int w = 0, h = 0, x0 = 0, y0 = 0;
  font.Rasterise(glyphIndex, static_cast<float>(pixelSize), coverage, w, h, x0, y0);
  GlyphImage g;
  if (w > 0 && h > 0) {
    int ax = 0, ay = 0;
    // Each failed try grows the texture or, at full size, starts over from the initial size, from
    // which it can grow again.
    while (!Allocate(w, h, ax, ay)) {
      if (_texture->image.width >= MAX_SIZE && _texture->image.height >= MAX_SIZE) {
        Log::Warning("font atlas full at {}x{}: clearing it", MAX_SIZE, MAX_SIZE);
        _texture->image.width = INITIAL_SIZE;
        _texture->image.height = INITIAL_SIZE;
        Clear();
        if (w + GLYPH_PADDING > MAX_SIZE || h + GLYPH_PADDING > MAX_SIZE) {
          // Only a glyph larger than the whole texture gets here: draw nothing for it.
          _glyphs.emplace(key, g);
          return g;
        }
      } else {
        Grow();
      }
    }
    Image& img = _texture->image;
    for (int row = 0; row < h; ++row)
      for (int col = 0; col < w; ++col)
        img.rgba[static_cast<size_t>(((ay + row) * img.width + ax + col) * 4 + 3)] = coverage[static_cast<size_t>(row * w + col)];
    // Glyphs already placed have not moved, so the generation stays.
    ++_texture->version;
    g.atlasRect = Rect{static_cast<float>(ax), static_cast<float>(ay), static_cast<float>(w), static_cast<float>(h)};
    // Flips y from down to up and from the top edge to the bottom: y0 = -15 with h = 18 ends 3
    // pixels below the baseline, giving -3.
    g.offset = Vec2(static_cast<float>(x0), static_cast<float>(-(y0 + h)));
    g.size = Vec2(static_cast<float>(w), static_cast<float>(h));
  }
  // Stored after the loop, since Clear() empties the map. Blank glyphs are stored too, so they are
  // not rasterised again.
  _glyphs.emplace(key, g);
  return g;
}

}  // namespace engine::ui
