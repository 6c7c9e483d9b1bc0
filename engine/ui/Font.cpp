#include "engine/ui/Font.h"

#include <stb_truetype.h>

#include <filesystem>
#include <fstream>
#include <mutex>

#include "engine/core/Application.h"
#include "engine/log/Log.h"

namespace engine::ui {

struct Font::Impl {
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
};

Font::Font() : _impl(std::make_unique<Impl>()) {}
Font::~Font() = default;

std::unique_ptr<Font> Font::FromFile(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read font file " + path;
    return nullptr;
  }
  std::unique_ptr<Font> f(new Font());
  f->_impl->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  const unsigned char* bytes = f->_impl->data.data();
  const int offset = f->_impl->data.size() > 12 ? stbtt_GetFontOffsetForIndex(bytes, 0) : -1;
  if (offset < 0 || !stbtt_InitFont(&f->_impl->info, bytes, offset)) {
    error = path + " is not a TrueType font";
    return nullptr;
  }
  static int nextId = 0;
  f->_id = ++nextId;
  f->_path = path;
  stbtt_GetFontVMetrics(&f->_impl->info, &f->_ascent, &f->_descent, &f->_lineGap);
  return f;
}

namespace {

const Font* LoadFace(const char* file) {
  // The copy shipped with the game first, the system's second.
  std::vector<std::string> candidates;
  if (!Application::contentPath().empty()) candidates.push_back(Application::contentPath() + "/fonts/" + file);
  candidates.push_back(std::string(PLIMSETT_DEFAULT_CONTENT_DIR) + "/fonts/" + file);
  candidates.push_back(std::string("/usr/share/fonts/truetype/dejavu/") + file);
  std::string errors;
  for (const auto& path : candidates) {
    if (!std::filesystem::exists(path)) continue;
    std::string error;
    if (auto f = Font::FromFile(path, error)) return f.release();  // lives for the whole run
    errors += error + "; ";
  }
  Log::Error("no usable font {}: {}text will not be drawn", file, errors.empty() ? "file not found; " : errors);
  return nullptr;
}

}  // namespace

const Font* Font::Regular() {
  static const Font* face = LoadFace("DejaVuSans.ttf");
  return face;
}

const Font* Font::Bold() {
  static const Font* face = LoadFace("DejaVuSans-Bold.ttf");
  return face ? face : Regular();
}

float Font::ScaleForSize(float pixelSize) const { return stbtt_ScaleForMappingEmToPixels(&_impl->info, pixelSize); }

int Font::GlyphIndex(uint32_t codepoint) const {
  auto it = _glyphs.find(codepoint);
  if (it != _glyphs.end()) return it->second;
  const int g = stbtt_FindGlyphIndex(&_impl->info, static_cast<int>(codepoint));
  _glyphs.emplace(codepoint, g);
  return g;
}

float Font::Advance(int glyph, float pixelSize) const {
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(&_impl->info, glyph, &advance, &bearing);
  return static_cast<float>(advance) * ScaleForSize(pixelSize);
}

float Font::Kerning(int glyphA, int glyphB, float pixelSize) const {
  return static_cast<float>(stbtt_GetGlyphKernAdvance(&_impl->info, glyphA, glyphB)) * ScaleForSize(pixelSize);
}

void Font::Rasterise(int glyph, float pixelSize, std::vector<uint8_t>& coverage, int& width, int& height, int& x0,
                     int& y0) const {
  const float scale = ScaleForSize(pixelSize);
  int x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(&_impl->info, glyph, scale, scale, &x0, &y0, &x1, &y1);
  width = x1 - x0;
  height = y1 - y0;
  if (width <= 0 || height <= 0) {
    width = height = 0;
    coverage.clear();
    return;
  }
  coverage.assign(static_cast<size_t>(width * height), 0);
  stbtt_MakeGlyphBitmap(&_impl->info, coverage.data(), width, height, width, scale, scale, glyph);
}

}  // namespace engine::ui
