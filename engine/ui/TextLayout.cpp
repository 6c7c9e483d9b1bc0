/*
 * Turns a string into placed glyphs in two stages. ParseText removes the tags and decodes UTF-8
 * into a flat list of characters, each with its own colour and weight. LayoutText measures that
 * list, breaks it into lines, and then positions the lines by alignment while emitting glyph pens
 * and, on request, caret stops. It ignores colour, but each glyph keeps the index of its character
 * so that the caller can look it up.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/ui/Font.h"

namespace engine::ui {

namespace {

constexpr uint32_t REPLACEMENT = 0xFFFD;

// Next code point of UTF-8 text; advances `i`.
uint32_t DecodeUtf8(const std::string& s, size_t& i) {
  // Needs i < s.size(). Every path moves `i` on by at least one byte, which is what ends the loop
  // in ParseText.
  const auto b = static_cast<unsigned char>(s[i]);
  // The bounds check makes a sequence cut off by the end of the string count as invalid.
  auto cont = [&](size_t k) { return k < s.size() && (static_cast<unsigned char>(s[k]) & 0xC0) == 0x80; };
  if (b < 0x80) {
    ++i;
    return b;
  }
  int len = 0;
  uint32_t cp = 0;
  if ((b & 0xE0) == 0xC0) len = 2, cp = b & 0x1F;
  else if ((b & 0xF0) == 0xE0) len = 3, cp = b & 0x0F;
  else if ((b & 0xF8) == 0xF0) len = 4, cp = b & 0x07;
  else {
    ++i;
    return REPLACEMENT;
  }
  for (int k = 1; k < len; ++k) {
    if (!cont(i + static_cast<size_t>(k))) {
      // Skips just the bytes accepted so far, so the offending one is read afresh: E2 41 gives
      // U+FFFD and then 'A'.
      i += static_cast<size_t>(k);
      return REPLACEMENT;
    }
    // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
    cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<size_t>(k)]) & 0x3F);
  }
  i += static_cast<size_t>(len);
  // Overlong forms, surrogates and values past Unicode are not characters.
  static const uint32_t MIN[5] = {0, 0, 0x80, 0x800, 0x10000};
  // MIN is indexed by sequence length: C0 80 decodes to 0, below the 0x80 that two bytes must
  // reach, and is replaced as a whole.
  if (cp < MIN[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return REPLACEMENT;
  return cp;
}

// Leaves `out` untouched on failure. Names must match exactly, in lower case.
bool ParseColorValue(const std::string& v, Color& out) {
  struct Named {
    const char* name;
    unsigned rgb;
  };
  static const Named NAMES[] = {{"white", 0xFFFFFF}, {"black", 0x000000}, {"red", 0xFF0000},   {"green", 0x008000},
                                {"blue", 0x0000FF},  {"yellow", 0xFFFF00}, {"orange", 0xFFA500}, {"grey", 0x808080},
                                {"gray", 0x808080}};
  if (!v.empty() && v[0] == '#') {
    if (v.size() != 7 && v.size() != 9) return false;
    unsigned value = 0;
    for (size_t i = 1; i < v.size(); ++i) {
      const char c = v[i];
      unsigned d;
      if (c >= '0' && c <= '9') d = static_cast<unsigned>(c - '0');
      else if (c >= 'a' && c <= 'f') d = static_cast<unsigned>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F') d = static_cast<unsigned>(c - 'A' + 10);
      else return false;
      value = value * 16 + d;
    }
    // With eight digits the low byte is alpha: #FF000080 splits into 0xFF0000 and 128/255, about
    // 0.5.
    out = v.size() == 7 ? Color::FromHex(value) : Color::FromHex(value >> 8, static_cast<float>(value & 0xFF) / 255.0f);
    return true;
  }
  for (const auto& n : NAMES) {
    if (v == n.name) {
      out = Color::FromHex(n.rgb);
      return true;
    }
  }
  return false;
}

}  // namespace

std::vector<TextChar> ParseText(const std::string& text, bool rich) {
  std::vector<TextChar> out;
  out.reserve(text.size());
  // Open colours form a stack, so closing one returns to the colour around it; bold needs just a
  // depth. Tags left open last to the end of the text.
  std::vector<Color> colors;
  int boldDepth = 0;
  size_t i = 0;
  while (i < text.size()) {
    if (rich && text[i] == '<') {
      const size_t close = text.find('>', i);
      if (close != std::string::npos) {
        const std::string tag = text.substr(i + 1, close - i - 1);
        bool consumed = true;
        Color c;
        if (tag.rfind("color=", 0) == 0 && ParseColorValue(tag.substr(6), c)) colors.push_back(c);
        else if (tag == "/color" && !colors.empty()) colors.pop_back();
        else if (tag == "b") ++boldDepth;
        else if (tag == "/b" && boldDepth > 0) --boldDepth;
        else consumed = false;
        // A tag that is not consumed, such as an unknown colour or a closing tag with nothing
        // open, falls through: its '<' becomes an ordinary character and scanning resumes right
        // after it, so a real tag further on is still found.
        if (consumed) {
          i = close + 1;
          continue;
        }
      }
    }
    TextChar ch;
    ch.codepoint = DecodeUtf8(text, i);
    // Dropped after decoding has moved `i` on, so "\r\n" leaves a single line break.
    if (ch.codepoint == '\r') continue;
    if (!colors.empty()) {
      ch.color = colors.back();
      ch.colored = true;
    }
    ch.bold = boldDepth > 0;
    out.push_back(ch);
  }
  return out;
}

TextLayoutResult LayoutText(const std::vector<TextChar>& chars, const TextLayoutSettings& s, bool withCaretStops) {
  TextLayoutResult result;
  const Font* regular = Font::Get(s.bold);
  const Font* boldFace = Font::Bold();
  if (!regular) return result;
  const float px = s.pixelSize;
  // Line metrics come from this one face, so bold runs do not change the line height. Descent is
  // negative: 30, -8 and a gap of 2 at spacing 1.5 give 60.
  const float ascent = regular->Ascent(px), descent = regular->Descent(px);
  const float lineHeight = (ascent - descent + regular->LineGap(px)) * s.lineSpacing;
  result.lineAscent = ascent;
  result.lineDescent = descent;

  // Advance of each character, with kerning against the previous one of the same face.
  const size_t n = chars.size();
  std::vector<float> advance(n, 0.0f);
  std::vector<int> glyphs(n, 0);
  std::vector<const Font*> faces(n, regular);
  for (size_t i = 0; i < n; ++i) {
    const Font* f = chars[i].bold && boldFace ? boldFace : regular;
    faces[i] = f;
    if (chars[i].codepoint == '\n') continue;
    glyphs[i] = f->GlyphIndex(chars[i].codepoint);
    advance[i] = f->Advance(glyphs[i], px);
    if (i > 0 && faces[i - 1] == f && chars[i - 1].codepoint != '\n') advance[i] += f->Kerning(glyphs[i - 1], glyphs[i], px);
  }

  // When a line breaks at a space or '\n', `next` is end + 1 and that character is not drawn; a
  // break inside a word has next equal to end.
  struct Line {
    size_t begin, end;  // [begin, end) characters drawn on this line
    size_t next;        // first character of the next line
    float width;        // without trailing spaces
  };
  std::vector<Line> lines;
  const bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap && s.extent.x > 0;
  auto widthOf = [&](size_t b, size_t e) {
    while (e > b && chars[e - 1].codepoint == ' ') --e;
    float w = 0;
    for (size_t k = b; k < e; ++k) w += advance[k];
    return w;
  };
  size_t lineStart = 0;
  float pen = 0;
  size_t lastSpace = SIZE_MAX;
  for (size_t i = 0; i < n; ++i) {
    if (chars[i].codepoint == '\n') {
      lines.push_back({lineStart, i, i + 1, widthOf(lineStart, i)});
      lineStart = i + 1;
      pen = 0;
      lastSpace = SIZE_MAX;
      continue;
    }
    const bool isSpace = chars[i].codepoint == ' ';
    // Spaces may hang over the edge without causing a break. The i > lineStart test gives a
    // character wider than the rectangle a line of its own instead of an empty line before it.
    if (wrap && !isSpace && pen + advance[i] > s.extent.x + 0.01f && i > lineStart) {
      // Breaks at the last space, or before this character if the line has none. With width 50 and
      // advances of 10, "aaa bbb" overflows at index 5, breaks at the space (3) and resumes at 4.
      size_t breakAt = i, next = i;
      if (lastSpace != SIZE_MAX && lastSpace >= lineStart) {
        breakAt = lastSpace;
        next = lastSpace + 1;
      }
      lines.push_back({lineStart, breakAt, next, widthOf(lineStart, breakAt)});
      lineStart = next;
      lastSpace = SIZE_MAX;
      pen = 0;
      // Characters carried over from the broken line already take up room on the new one.
      for (size_t k = lineStart; k < i; ++k) pen += advance[k];
    }
    pen += advance[i];
    if (isSpace) lastSpace = i;
  }
  // Runs for empty text too, so there is at least one line, and a trailing '\n' yields an empty
  // last line.
  lines.push_back({lineStart, n, n, widthOf(lineStart, n)});

  float widest = 0;
  for (const Line& l : lines) widest = std::max(widest, l.width);
  const int total = static_cast<int>(lines.size());
  const float fullHeight = ascent - descent + lineHeight * static_cast<float>(total - 1);

  // Lines that fit the rectangle when cutting.
  int shown = total;
  // A height of 0 switches cutting off. With 38 for the first line and 40 for each further one, a
  // height of 100 shows two lines (78), as three need 118.
  if (s.verticalOverflow == VerticalWrapMode::Truncate && s.extent.y > 0) {
    shown = 0;
    while (shown < total && ascent - descent + lineHeight * static_cast<float>(shown) <= s.extent.y + 0.01f) ++shown;
  }
  const float shownHeight = shown > 0 ? ascent - descent + lineHeight * static_cast<float>(shown - 1) : 0.0f;
  result.lineCount = shown;
  result.size = {widest, fullHeight};
  // Size and fit cover all lines, cut ones included. A width of 0 leaves the width unchecked, but
  // the height is still compared.
  result.fits = shown == total && fullHeight <= s.extent.y + 0.01f && (!(s.extent.x > 0) || widest <= s.extent.x + 0.01f);

  // Relies on TextAnchor being listed row by row: LowerCenter is 7, so column 1 and row 2.
  const int column = static_cast<int>(s.alignment) % 3;  // 0 left, 1 centre, 2 right
  const int row = static_cast<int>(s.alignment) / 3;     // 0 upper, 1 middle, 2 lower
  float top = 0;
  // Aligns the shown lines alone: 78 in a height of 100 starts at -11 for middle and -22 for
  // lower. Taller text gives a positive top and sticks out above.
  if (row == 1) top = -(s.extent.y - shownHeight) * 0.5f;
  if (row == 2) top = -(s.extent.y - shownHeight);

  // Stops of characters on cut lines keep this default, the left end of the first baseline.
  if (withCaretStops) result.caretStops.assign(n + 1, Vec2(0, top - ascent));
  for (int li = 0; li < shown; ++li) {
    const Line& l = lines[static_cast<size_t>(li)];
    float x = 0;
    if (column == 1) x = (s.extent.x - l.width) * 0.5f;
    if (column == 2) x = s.extent.x - l.width;
    const float baseline = top - ascent - lineHeight * static_cast<float>(li);
    // Overwrites the stop the previous line left at this index, so a caret after a break stands at
    // the start of the new line. This depends on lines being visited in order.
    if (withCaretStops) result.caretStops[l.begin] = {x, baseline};
    for (size_t k = l.begin; k < l.end; ++k) {
      const uint32_t cp = chars[k].codepoint;
      if (cp != ' ' && cp != '\t') result.glyphs.push_back(PlacedGlyph{faces[k], glyphs[k], {x, baseline}, k});
      x += advance[k];
      if (withCaretStops) result.caretStops[k + 1] = {x, baseline};
    }
    // Characters swallowed by the break get a stop at the end of this line, which remains if the
    // next line is cut.
    if (withCaretStops)
      for (size_t k = l.end; k < l.next && k < n; ++k) result.caretStops[k + 1] = {x, baseline};
  }
  return result;
}

}  // namespace engine::ui
