/*
 * Turns a string and its style settings into a mesh of glyph quads. Setters store a changed value
 * and mark the vertices dirty; a change of the characters themselves first goes through Reparse,
 * which refills _chars. OnPopulateMesh then picks a size, lays _chars out in whole-pixel glyph
 * sizes and scales the result back to canvas units, reading glyph images from the shared atlas.
 * The preferred sizes run the same layout without a mesh, at the scale remembered from the last
 * build.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/data/ComponentRegistry.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontAtlas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

PLIMSETT_REGISTER_COMPONENT(Text)

void Text::SetText(const std::string& text) {
  if (text == _text) return;
  _text = text;
  Reparse();
}
void Text::SetFontSize(int size) {
  // SettingsFor divides by a factor proportional to the size, so 0 must not get through.
  size = std::max(size, 1);
  if (size != _fontSize) _fontSize = size, SetVerticesDirty();
}
void Text::SetBold(bool bold) {
  if (bold != _bold) _bold = bold, SetVerticesDirty();
}
void Text::SetAlignment(TextAnchor a) {
  if (a != _alignment) _alignment = a, SetVerticesDirty();
}
void Text::SetRichText(bool rich) {
  if (rich != _richText) {
    _richText = rich;
    Reparse();
  }
}
void Text::SetLineSpacing(float spacing) {
  if (spacing != _lineSpacing) _lineSpacing = spacing, SetVerticesDirty();
}
void Text::SetHorizontalOverflow(HorizontalWrapMode m) {
  if (m != _horizontalOverflow) _horizontalOverflow = m, SetVerticesDirty();
}
void Text::SetVerticalOverflow(VerticalWrapMode m) {
  if (m != _verticalOverflow) _verticalOverflow = m, SetVerticesDirty();
}
void Text::SetResizeTextForBestFit(bool on) {
  if (on != _bestFit) _bestFit = on, SetVerticesDirty();
}
void Text::SetResizeTextRange(int minSize, int maxSize) {
  // The minimum is settled before the maximum is raised to it: (0, -5) becomes 1 to 1, which
  // leaves BestFitSize a non-empty range.
  minSize = std::max(minSize, 1);
  maxSize = std::max(maxSize, minSize);
  if (minSize != _minSize || maxSize != _maxSize) _minSize = minSize, _maxSize = maxSize, SetVerticesDirty();
}
void Text::SetCaret(int index, bool visible) {
  if (index != _caretIndex || visible != _caretVisible) _caretIndex = index, _caretVisible = visible, SetVerticesDirty();
}

// Has to follow every change of _text or _richText, because layout and mesh read _chars and not
// the string.
void Text::Reparse() {
  _chars = ParseText(_text, _richText);
  _hasColorTags = std::any_of(_chars.begin(), _chars.end(), [](const TextChar& c) { return c.colored; });
  SetVerticesDirty();
}

const Texture* Text::mainTexture() const { return FontAtlas::Current().texture().get(); }

// Without colour tags the quads are white and the whole colour is applied here. With tags the RGB
// is already in the vertices, so the multiplier keeps just the alpha.
Color Text::vertexColorMultiplier() const {
  return _hasColorTags ? Color(1, 1, 1, color().a) : color();
}

// The quads hold atlas coordinates, so a new atlas generation must change the version. Alpha stays
// out of the mix because vertexColorMultiplier applies it.
uint64_t Text::externalMeshVersion() const {
  uint64_t v = FontAtlas::Current().generation();
  if (_hasColorTags) {
    // The untagged colour lives in the mesh: a new colour rebuilds it.
    const Color c = color();
    uint32_t bits[3];
    std::memcpy(&bits[0], &c.r, 4);
    std::memcpy(&bits[1], &c.g, 4);
    std::memcpy(&bits[2], &c.b, 4);
    v = v * 1000003u ^ bits[0];
    v = v * 1000003u ^ bits[1];
    v = v * 1000003u ^ bits[2];
  }
  return v;
}

// Rounds to whole pixels, halves upwards: size 15 at scale 1.5 is 22.5 and becomes 23.
int Text::PixelSize(int size, float pixelsPerUnit) const {
  return std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * pixelsPerUnit)));
}

TextLayoutSettings Text::SettingsFor(int size, float pixelsPerUnit, Vec2 extentUnits) const {
  TextLayoutSettings s;
  const int px = PixelSize(size, pixelsPerUnit);
  // Uses the rounded pixel size, not the raw scale, so that the rounding cancels out. For size 15
  // drawn at 23 pixels the factor is 15/23, and a width of 150 units becomes 230 pixels.
  const float unitsPerPixel = static_cast<float>(size) / static_cast<float>(px);
  s.pixelSize = static_cast<float>(px);
  s.bold = _bold;
  s.alignment = _alignment;
  s.horizontalOverflow = _horizontalOverflow;
  s.verticalOverflow = _verticalOverflow;
  s.lineSpacing = _lineSpacing;
  s.extent = extentUnits / unitsPerPixel;
  return s;
}

// Binary search that relies on smaller sizes fitting whenever a larger one does. For 10 to 40 it
// tries 25 first, then 33 if that fits or 17 if not. When no size fits, the result is _minSize.
int Text::BestFitSize(const std::vector<TextChar>& chars, float pixelsPerUnit, Vec2 extent) const {
  int lo = _minSize, hi = _maxSize, best = _minSize;
  while (lo <= hi) {
    const int mid = (lo + hi) / 2;
    TextLayoutSettings s = SettingsFor(mid, pixelsPerUnit, extent);
    // Without cutting, `fits` compares the height of all lines with the rectangle.
    s.verticalOverflow = VerticalWrapMode::Overflow;
    if (LayoutText(chars, s).fits) {
      best = mid;
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  return best;
}

void Text::OnPopulateMesh(UiMesh& mesh, const Rect& rect, float pixelsPerUnit) {
  // Kept for preferredWidth and preferredHeight, which are not given a scale.
  _lastPixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 1.0f;
  mesh.glyphQuads = true;
  // Empty text still goes on when a caret is set, since its layout has one caret stop.
  if (_chars.empty() && _caretIndex < 0) return;
  const Font* face = Font::Get(_bold);
  if (!face) return;
  FontAtlas& atlas = FontAtlas::Current();
  const Vec2 extent(rect.width, rect.height);
  _usedSize = _bestFit ? BestFitSize(_chars, _lastPixelsPerUnit, extent) : _fontSize;
  const TextLayoutSettings settings = SettingsFor(_usedSize, _lastPixelsPerUnit, extent);
  const float unitsPerPixel = static_cast<float>(_usedSize) / settings.pixelSize;
  const int px = static_cast<int>(settings.pixelSize);
  const TextLayoutResult layout = LayoutText(_chars, settings, _caretIndex >= 0);
  // The layout measures down from the top-left corner, while rect.y is the bottom edge.
  const Vec2 topLeft(rect.x, rect.y + rect.height);
  // Alpha is 1 here because vertexColorMultiplier brings in the real one; using it in both places
  // would apply it twice.
  const Color base = _hasColorTags ? Color(color().r, color().g, color().b, 1.0f) : Color::White();

  // A glyph rasterised mid-way may grow the atlas (earlier quads are normalised to the old
  // size) or clear it (earlier glyphs are gone): start again until a pass leaves it as it
  // found it. After a growth the next pass finds everything in place; after a clearing the
  // glyphs it lost are rasterised again, which may grow the fresh atlas once more. A text
  // whose own glyphs overflow the largest atlas never settles: the last pass stands.
  constexpr int MAX_PASSES = 4;
  for (int attempt = 0; attempt < MAX_PASSES; ++attempt) {
    mesh.Clear();
    const uint64_t generation = atlas.generation();
    for (const PlacedGlyph& pg : layout.glyphs) {
      const GlyphImage g = atlas.Glyph(*pg.font, px, pg.glyph);
      if (g.size.x <= 0) continue;
      const float tw = static_cast<float>(atlas.texture()->image.width);
      const float th = static_cast<float>(atlas.texture()->image.height);
      const Vec2 mn = topLeft + (pg.pen + g.offset) * unitsPerPixel;
      const Vec2 mx = mn + g.size * unitsPerPixel;
      // The lower corner takes the far edge of the atlas rectangle (y + height) and the upper
      // corner its y, so v runs opposite to the quad's y.
      const Vec2 uvMin(g.atlasRect.x / tw, (g.atlasRect.y + g.atlasRect.height) / th);
      const Vec2 uvMax((g.atlasRect.x + g.atlasRect.width) / tw, g.atlasRect.y / th);
      const TextChar& ch = _chars[pg.charIndex];
      mesh.AddQuad(mn, mx, uvMin, uvMax, ch.colored ? ch.color : base);
    }
    if (atlas.generation() == generation) break;
  }
  if (_caretIndex >= 0 && _caretVisible && !layout.caretStops.empty()) {
    // An index past the end lands on the last stop: five characters have six stops, so index 9
    // uses stop 5.
    const size_t i = std::min(static_cast<size_t>(_caretIndex), layout.caretStops.size() - 1);
    const Vec2 stop = layout.caretStops[i];
    // At 50 pixels the caret is 3 wide; at 20 it would be 1.2 and is held at 2.
    const float width = std::max(2.0f, settings.pixelSize * 0.06f);
    const Vec2 mn = topLeft + Vec2(stop.x, stop.y + layout.lineDescent) * unitsPerPixel;
    const Vec2 mx = topLeft + Vec2(stop.x + width, stop.y + layout.lineAscent) * unitsPerPixel;
    // Both corners share one point of the atlas, which gives an even fill. It is read after the
    // passes, when the glyph lookups are done.
    const Vec2 uv = atlas.solidUv();
    mesh.AddQuad(mn, mx, uv, uv, base);
  }
}

// Measures with wrapping off, so lines end at line breaks alone. It uses _fontSize even when best
// fit is on.
float Text::preferredWidth() const {
  TextLayoutSettings s = SettingsFor(_fontSize, _lastPixelsPerUnit, {0, 0});
  s.horizontalOverflow = HorizontalWrapMode::Overflow;
  const float unitsPerPixel = static_cast<float>(_fontSize) / s.pixelSize;
  return LayoutText(_chars, s).size.x * unitsPerPixel;
}

// Wraps at the element's current width, so the width has to be settled first. A width of 0, or no
// RectTransform, turns wrapping off.
float Text::preferredHeight() const {
  const RectTransform* rt = rectTransform();
  const Vec2 extent = rt ? rt->size() : Vec2(0);
  TextLayoutSettings s = SettingsFor(_fontSize, _lastPixelsPerUnit, Vec2(extent.x, 0));
  s.verticalOverflow = VerticalWrapMode::Overflow;
  const float unitsPerPixel = static_cast<float>(_fontSize) / s.pixelSize;
  return LayoutText(_chars, s).size.y * unitsPerPixel;
}

void Text::VisitFields(FieldVisitor& v) {
  Graphic::VisitFields(v);
  v("text", _text);
  v("fontSize", _fontSize);
  v("bold", _bold);
  v("alignment", _alignment);
  v("richText", _richText);
  v("lineSpacing", _lineSpacing);
  v("horizontalOverflow", _horizontalOverflow);
  v("verticalOverflow", _verticalOverflow);
  v("resizeTextForBestFit", _bestFit);
  v("resizeTextMinSize", _minSize);
  v("resizeTextMaxSize", _maxSize);
  // The visitor gets the members directly, past the setters, so their limits are applied again
  // here, minimum before maximum, and _chars is rebuilt.
  _fontSize = std::max(_fontSize, 1);
  _minSize = std::max(_minSize, 1);
  _maxSize = std::max(_maxSize, _minSize);
  Reparse();
}

}  // namespace engine::ui
