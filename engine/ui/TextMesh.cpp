#include "engine/data/ComponentRegistry.h"
#include "engine/ui/TextMesh.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Font.h"
#include "engine/ui/RoundDilate.h"

namespace engine::ui {

namespace {

// Code points of UTF-8 text, at most `limit`; bad bytes become '?'.
std::vector<uint32_t> CodePoints(const std::string& s, size_t limit) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < s.size() && out.size() < limit;) {
    const auto c = static_cast<unsigned char>(s[i]);
    int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + static_cast<size_t>(len) > s.size()) {
      out.push_back('?');
      ++i;
      continue;
    }
    uint32_t cp = len == 1 ? c : c & (0x7F >> len);
    for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<size_t>(k)]) & 0x3F);
    out.push_back(cp);
    i += static_cast<size_t>(len);
  }
  return out;
}

// Coverage of the whole line, one byte a pixel, rows from the top.
struct Coverage {
  int width = 0, height = 0;
  std::vector<uint8_t> alpha;
  uint8_t& at(int x, int y) { return alpha[static_cast<size_t>(y * width + x)]; }
};

// Where the glyphs of a line go, from the font's metrics alone: the picture's size is known
// (and the text's mesh made) before a single glyph is rasterised.
struct LineLayout {
  std::vector<int> glyphs;
  int width = 0, height = 0;  // pixels, padding included
  int pad = 0;
  int baseline = 0;  // pixels from the top
};

LineLayout LayOut(const Font& font, const std::vector<uint32_t>& text, float pixelSize, int pad) {
  const float ascent = font.Ascent(pixelSize);
  const float descent = font.Descent(pixelSize);
  LineLayout l;
  float width = 0.0f;
  for (size_t i = 0; i < text.size(); ++i) {
    l.glyphs.push_back(font.GlyphIndex(text[i]));
    if (i > 0) width += font.Kerning(l.glyphs[i - 1], l.glyphs[i], pixelSize);
    width += font.Advance(l.glyphs[i], pixelSize);
  }
  l.pad = pad;
  l.width = static_cast<int>(std::ceil(width)) + 2 * pad;
  l.height = static_cast<int>(std::ceil(ascent - descent)) + 2 * pad;
  l.baseline = pad + static_cast<int>(std::round(ascent));
  return l;
}

Coverage Rasterise(const Font& font, const LineLayout& line, float pixelSize) {
  Coverage c;
  c.width = line.width;
  c.height = line.height;
  c.alpha.assign(static_cast<size_t>(c.width * c.height), 0);
  const std::vector<int>& glyphs = line.glyphs;
  float pen = static_cast<float>(line.pad);
  std::vector<uint8_t> bitmap;
  for (size_t i = 0; i < glyphs.size(); ++i) {
    if (i > 0) pen += font.Kerning(glyphs[i - 1], glyphs[i], pixelSize);
    int w = 0, h = 0, x0 = 0, y0 = 0;
    font.Rasterise(glyphs[i], pixelSize, bitmap, w, h, x0, y0);
    const int left = static_cast<int>(std::round(pen)) + x0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const int px = left + x, py = line.baseline + y0 + y;
        if (px < 0 || py < 0 || px >= c.width || py >= c.height) continue;
        uint8_t& dst = c.at(px, py);
        dst = std::max(dst, bitmap[static_cast<size_t>(y * w + x)]);
      }
    pen += font.Advance(glyphs[i], pixelSize);
  }
  return c;
}

// The coverage grown by `radius` pixels in every direction (a round brush).
Coverage Dilate(const Coverage& src, int radius) {
  Coverage out = src;
  out.alpha = RoundDilate(src.alpha, src.width, src.height, radius);
  return out;
}

uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// The text's pixels: the fill over its outline, blended by the fill's coverage. `font` is one
// of the run's faces, which live to the end of the run.
Image Paint(const Font& font, const LineLayout& line, float pixelSize, int outline, const Color& color,
            const Color& outlineColor) {
  Coverage fill = Rasterise(font, line, pixelSize);
  Coverage edge = outline > 0 ? Dilate(fill, outline) : fill;
  Image image;
  image.width = fill.width;
  image.height = fill.height;
  image.rgba.resize(static_cast<size_t>(fill.width * fill.height * 4));
  for (int y = 0; y < fill.height; ++y)
    for (int x = 0; x < fill.width; ++x) {
      // Clear around the text: the pixel stays the zeros it was made with.
      if (fill.at(x, y) == 0 && (outline <= 0 || edge.at(x, y) == 0)) continue;
      const float f = fill.at(x, y) / 255.0f * color.a;
      const float e = outline > 0 ? edge.at(x, y) / 255.0f * outlineColor.a : 0.0f;
      const float a = f + e * (1.0f - f);
      uint8_t* px = &image.rgba[static_cast<size_t>((y * fill.width + x) * 4)];
      const auto mix = [&](float fc, float ec) { return a > 0.0f ? (fc * f + ec * e * (1.0f - f)) / a : 0.0f; };
      px[0] = Byte(mix(color.r, outlineColor.r));
      px[1] = Byte(mix(color.g, outlineColor.g));
      px[2] = Byte(mix(color.b, outlineColor.b));
      px[3] = Byte(a);
    }
  return image;
}

// Pictures of texts made before, by everything that shapes them: the office shows the same
// names and prices on every visit, and rasterising them again is most of a visit's start.
struct Picture {
  std::shared_ptr<Texture> texture;
  int width = 0, height = 0;  // pixels
};
constexpr size_t MAX_PICTURES = 512;
std::map<std::string, Picture>& Pictures() {
  static std::map<std::string, Picture> pictures;
  return pictures;
}
template <class T>
void AppendBytes(std::string& key, const T& value) {
  key.append(reinterpret_cast<const char*>(&value), sizeof(value));
}

}  // namespace

void TextMesh::VisitFields(FieldVisitor& v) {
  v("text", _text);
  v("characterSize", _characterSize);
  v("pixelSize", _pixelSize);
  v("color", _color);
  v("outlineColor", _outlineColor);
  v("outlineWidth", _outlineWidth);
  v("bold", _bold);
}

void TextMesh::Awake() {
  if (!GetComponent<MeshRenderer>()) gameObject()->AddComponent<MeshRenderer>();
  _dirty = true;
}

void TextMesh::SetText(const std::string& text) {
  if (text == _text) return;
  _text = text;
  _dirty = true;
}

void TextMesh::SetColor(const Color& color) {
  if (color == _color) return;
  _color = color;
  _dirty = true;
}

void TextMesh::LateUpdate() {
  if (_dirty) Rebuild();
}

void TextMesh::Rebuild() {
  _dirty = false;
  auto* renderer = GetComponent<MeshRenderer>();
  if (!renderer) renderer = gameObject()->AddComponent<MeshRenderer>();
  const Font* font = Font::Get(_bold);
  const std::vector<uint32_t> text = CodePoints(_text, MAX_TEXT_LENGTH);
  if (!font || text.empty()) {
    renderer->SetMesh(nullptr);
    _size = {0, 0};
    return;
  }
  const float pixelSize = static_cast<float>(std::clamp(_pixelSize, 8, 256));
  const int outline = std::clamp(_outlineWidth, 0, 32);
  std::string key = _text;
  key.push_back('\0');
  AppendBytes(key, font);
  AppendBytes(key, pixelSize);
  AppendBytes(key, outline);
  AppendBytes(key, _color);
  AppendBytes(key, _outlineColor);
  auto& pictures = Pictures();
  auto found = pictures.find(key);
  if (found == pictures.end()) {
    // Painted when first drawn: a run that never shows the text (a headless one) never
    // rasterises it, and the frame that builds a room full of labels stays short.
    LineLayout line = LayOut(*font, text, pixelSize, outline + 1);
    const int width = line.width, height = line.height;
    auto texture = std::make_shared<Texture>();
    texture->PaintOnFirstUse([font, line = std::move(line), pixelSize, outline, color = _color,
                              outlineColor = _outlineColor] {
      return Paint(*font, line, pixelSize, outline, color, outlineColor);
    });
    if (pictures.size() >= MAX_PICTURES) pictures.clear();
    found = pictures.emplace(std::move(key), Picture{std::move(texture), width, height}).first;
  }
  const Picture& picture = found->second;

  const float metresPerPixel = _characterSize / pixelSize;
  _size = {picture.width * metresPerPixel, picture.height * metresPerPixel};
  const float hw = _size.x * 0.5f, hh = _size.y * 0.5f;
  MeshBuilder b;
  const Vec3 n(0, 0, -1);
  const uint32_t bl = b.AddVertex({-hw, -hh, 0}, n, {0, 1});
  const uint32_t br = b.AddVertex({hw, -hh, 0}, n, {1, 1});
  const uint32_t tr = b.AddVertex({hw, hh, 0}, n, {1, 0});
  const uint32_t tl = b.AddVertex({-hw, hh, 0}, n, {0, 0});
  b.AddQuad(bl, br, tr, tl);
  renderer->SetMesh(b.Build("text_mesh"));

  auto material = std::make_shared<Material>("Unlit/Transparent");
  material->SetTexture("_MainTex", picture.texture);
  renderer->SetSharedMaterial(std::move(material));
  renderer->castShadows = false;
  renderer->receiveShadows = false;
}

PLIMSETT_REGISTER_COMPONENT(TextMesh)

}  // namespace engine::ui
