#include "engine/ui/Font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "engine/core/Application.h"
#include "engine/data/FileRead.h"
#include "engine/log/Log.h"
#include "engine/ui/TrueTypeCheck.h"

namespace engine::ui {

namespace {

// A glyph's bitmap larger than this on a side is not drawn: no text of the game comes near
// it, and a damaged outline's box could otherwise ask for gigabytes.
constexpr int MAX_GLYPH_SIDE = 2048;  // pixels

}  // namespace

struct Font::Impl {
  // Exactly the file's bytes: stb reads through this pointer, so nothing may lie past it.
  std::unique_ptr<unsigned char[]> data;
  size_t size = 0;
  stbtt_fontinfo info{};
};

Font::Font() : _impl(std::make_unique<Impl>()) {}
Font::~Font() = default;

std::unique_ptr<Font> Font::FromFile(const std::string& path, std::string& error) {
  std::string bytes;
  if (ReadWholeFile(path, CONTENT_FILE_LIMIT, bytes, error) != ReadStatus::Ok) {
    error = path + ": " + error;
    return nullptr;
  }
  TrueTypeFacts facts;
  if (!CheckTrueType(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), facts, error)) {
    error = path + ": " + error;
    return nullptr;
  }
  std::unique_ptr<Font> f(new Font());
  f->_impl->size = bytes.size();
  f->_impl->data = std::make_unique_for_overwrite<unsigned char[]>(bytes.size());
  std::memcpy(f->_impl->data.get(), bytes.data(), bytes.size());
  if (!stbtt_InitFont(&f->_impl->info, f->_impl->data.get(), 0)) {
    error = path + ": not a TrueType font";
    return nullptr;
  }
  static int nextId = 0;
  f->_id = ++nextId;
  f->_path = path;
  f->_numGlyphs = facts.numGlyphs;
  stbtt_GetFontVMetrics(&f->_impl->info, &f->_ascent, &f->_descent, &f->_lineGap);
  return f;
}

namespace {

// The first candidate that reads as a font; why the others before it did not, in `refusals`.
std::unique_ptr<Font> FirstOf(const std::vector<std::string>& candidates, std::string& refusals) {
  for (const auto& path : candidates) {
    std::string error;
    if (auto f = Font::FromFile(path, error)) return f;
    if (error.find(": not found") == std::string::npos) refusals += error + "; ";
  }
  return nullptr;
}

std::string NameOf(const std::vector<std::string>& candidates) {
  if (candidates.empty()) return "?";
  const std::string& first = candidates.front();
  const size_t slash = first.find_last_of('/');
  return slash == std::string::npos ? first : first.substr(slash + 1);
}

// One line when something was refused or nothing found; `instead` is what happens then.
void Report(const std::string& what, const Font* found, const std::string& refusals, const std::string& instead) {
  if (found && !refusals.empty()) Log::Error("font {}: {}using {}", what, refusals, found->path());
  if (!found) Log::Error("no usable font {}: {}{}", what, refusals.empty() ? "file not found; " : refusals, instead);
}

constexpr const char* NOT_DRAWN = "text will not be drawn";

}  // namespace

std::unique_ptr<Font> Font::FirstUsable(const std::vector<std::string>& candidates, const std::string& what) {
  std::string refusals;
  auto f = FirstOf(candidates, refusals);
  Report(what, f.get(), refusals, NOT_DRAWN);
  return f;
}

Font::Faces Font::LoadFaces(const std::vector<std::string>& regularFiles, const std::vector<std::string>& boldFiles) {
  std::string regularRefusals, boldRefusals;
  Faces faces{FirstOf(regularFiles, regularRefusals), FirstOf(boldFiles, boldRefusals)};
  Report(NameOf(regularFiles), faces.regular.get(), regularRefusals, faces.bold ? "the bold face is used" : NOT_DRAWN);
  Report(NameOf(boldFiles), faces.bold.get(), boldRefusals, faces.regular ? "the regular face is used" : NOT_DRAWN);
  if (!faces.regular) faces.regular = faces.bold;
  if (!faces.bold) faces.bold = faces.regular;
  return faces;
}

namespace {

std::vector<std::string> Candidates(const char* file) {
  // The copy shipped with the game first, the system's second.
  std::vector<std::string> candidates;
  if (!Application::contentPath().empty()) candidates.push_back(Application::contentPath() + "/fonts/" + file);
  candidates.push_back(std::string(PLIMSETT_DEFAULT_CONTENT_DIR) + "/fonts/" + file);
  candidates.push_back(std::string("/usr/share/fonts/truetype/dejavu/") + file);
  return candidates;
}

const Font::Faces& GameFaces() {
  // For the whole run, never destroyed: text may be laid out until the very end.
  static const auto* faces =
      new Font::Faces(Font::LoadFaces(Candidates("DejaVuSans.ttf"), Candidates("DejaVuSans-Bold.ttf")));
  return *faces;
}

}  // namespace

const Font* Font::Regular() { return GameFaces().regular.get(); }

const Font* Font::Bold() { return GameFaces().bold.get(); }

float Font::ScaleForSize(float pixelSize) const { return stbtt_ScaleForMappingEmToPixels(&_impl->info, pixelSize); }

int Font::GlyphIndex(uint32_t codepoint) const {
  auto it = _glyphs.find(codepoint);
  if (it != _glyphs.end()) return it->second;
  // A character map may name glyphs the font does not have: those show the missing box.
  int g = codepoint <= 0x10FFFF ? stbtt_FindGlyphIndex(&_impl->info, static_cast<int>(codepoint)) : 0;
  if (!IsGlyph(g)) g = 0;
  _glyphs.emplace(codepoint, g);
  return g;
}

float Font::Advance(int glyph, float pixelSize) const {
  if (!IsGlyph(glyph)) return 0.0f;
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(&_impl->info, glyph, &advance, &bearing);
  return static_cast<float>(advance) * ScaleForSize(pixelSize);
}

float Font::Kerning(int glyphA, int glyphB, float pixelSize) const {
  if (!IsGlyph(glyphA) || !IsGlyph(glyphB)) return 0.0f;
  return static_cast<float>(stbtt_GetGlyphKernAdvance(&_impl->info, glyphA, glyphB)) * ScaleForSize(pixelSize);
}

void Font::Rasterise(int glyph, float pixelSize, std::vector<uint8_t>& coverage, int& width, int& height, int& x0,
                     int& y0) const {
  x0 = y0 = width = height = 0;
  coverage.clear();
  const float scale = ScaleForSize(pixelSize);
  // Outline coordinates are 16-bit: below this scale their pixel boxes fit an int.
  constexpr float MAX_SCALE = 1.0e9f / 32768.0f;
  if (!IsGlyph(glyph) || !(scale > 0.0f) || scale >= MAX_SCALE) return;
  stbtt_vertex* vertices = nullptr;
  const int count = stbtt_GetGlyphShape(&_impl->info, glyph, &vertices);
  struct Shape {
    const stbtt_fontinfo* info;
    stbtt_vertex* vertices;
    ~Shape() { stbtt_FreeShape(info, vertices); }
  } shape{&_impl->info, vertices};
  if (count <= 0) return;
  // The bitmap's box comes from the outline itself, control points included, not from the
  // glyph's header: stb's rasterizer trips an assertion on an edge above the bitmap, which a
  // damaged header box (or rounding at a box that starts on row 0) would give it.
  int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
  const auto include = [&](int x, int y) {
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
  };
  for (int i = 0; i < count; ++i) {
    const stbtt_vertex& v = vertices[i];
    include(v.x, v.y);
    if (v.type == STBTT_vcurve || v.type == STBTT_vcubic) include(v.cx, v.cy);
    if (v.type == STBTT_vcubic) include(v.cx1, v.cy1);
  }
  x0 = static_cast<int>(std::floor(static_cast<float>(minX) * scale));
  y0 = static_cast<int>(std::floor(-static_cast<float>(maxY) * scale)) - 1;  // one blank row on top
  const int x1 = static_cast<int>(std::ceil(static_cast<float>(maxX) * scale));
  const int y1 = static_cast<int>(std::ceil(-static_cast<float>(minY) * scale));
  width = x1 - x0;
  height = y1 - y0;
  if (width <= 0 || height <= 0 || width > MAX_GLYPH_SIDE || height > MAX_GLYPH_SIDE) {
    x0 = y0 = width = height = 0;
    return;
  }
  coverage.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  stbtt__bitmap bitmap{width, height, width, coverage.data()};
  stbtt_Rasterize(&bitmap, 0.35f, vertices, count, scale, scale, 0.0f, 0.0f, x0, y0, 1, nullptr);
}

}  // namespace engine::ui
