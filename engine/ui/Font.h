#pragma once
// A TrueType face (DejaVu Sans, regular and bold) read once per process. Metrics are in
// pixels for a given size, where the size is the em height in pixels.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine::ui {

class Font {
 public:
  // The game's faces; a face none of whose files can be read is the other face, and null
  // (with one logged error each) only when neither can be read.
  static const Font* Regular();
  static const Font* Bold();
  static const Font* Get(bool bold) { return bold ? Bold() : Regular(); }

  // Reads a face from a file; null with `error` (naming the file) when it is missing, too
  // large, not a TrueType font, or damaged anywhere stb would read (see TrueTypeCheck.h).
  static std::unique_ptr<Font> FromFile(const std::string& path, std::string& error);
  // The first of `candidates` that reads as a font; refused files are logged once, naming
  // `what`. Null when none can be used.
  static std::unique_ptr<Font> FirstUsable(const std::vector<std::string>& candidates, const std::string& what);

  // Both faces from their candidate files, as Regular() and Bold() load them: one face that
  // cannot be read is replaced by the other (said in one error line naming its files).
  struct Faces {
    std::shared_ptr<const Font> regular, bold;
  };
  static Faces LoadFaces(const std::vector<std::string>& regularFiles, const std::vector<std::string>& boldFiles);
  ~Font();

  int id() const { return _id; }
  const std::string& path() const { return _path; }
  float ScaleForSize(float pixelSize) const;
  float Ascent(float pixelSize) const { return _ascent * ScaleForSize(pixelSize); }
  float Descent(float pixelSize) const { return _descent * ScaleForSize(pixelSize); }  // negative
  float LineGap(float pixelSize) const { return _lineGap * ScaleForSize(pixelSize); }
  // Glyph of a code point (0 = the face's "missing" box).
  int GlyphIndex(uint32_t codepoint) const;
  float Advance(int glyph, float pixelSize) const;
  float Kerning(int glyphA, int glyphB, float pixelSize) const;

  // Rasterises one glyph: coverage bytes, row-major from the top; `x0`, `y0` are the bitmap's
  // top-left relative to the pen on the baseline (y down). Empty for blank glyphs.
  void Rasterise(int glyph, float pixelSize, std::vector<uint8_t>& coverage, int& width, int& height, int& x0,
                 int& y0) const;

 private:
  Font();
  bool IsGlyph(int glyph) const { return glyph >= 0 && glyph < _numGlyphs; }
  struct Impl;
  std::unique_ptr<Impl> _impl;
  std::string _path;
  int _id = 0;
  int _numGlyphs = 0;
  int _ascent = 0, _descent = 0, _lineGap = 0;
  mutable std::unordered_map<uint32_t, int> _glyphs;
};

}  // namespace engine::ui
