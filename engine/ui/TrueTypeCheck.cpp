/*
 * Walks a font's tables in the order in which they depend on each other and stops at the first
 * offset, count or format that does not hold. Directory locates the tables, Header reads the glyph
 * count and location format, and the later steps use these to measure the character map, outlines
 * and kerning. Each step tests a range with Span::Has before reading from it, and a failed test
 * stores one message that CheckTrueType hands to the caller. Nothing is converted or kept beyond
 * the two facts; the bytes are only read.
 */
#include "engine/ui/TrueTypeCheck.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <vector>

namespace engine::ui {

namespace {

// Composite glyphs made of composite glyphs: real fonts go two or three levels deep; stb
// follows them by recursion.
constexpr int MAX_COMPOSITE_DEPTH = 8;

// Big-endian reads inside one span of the file; every read is checked by the caller first.
class Span {
 public:
  // Keeps the pointer without copying, so the bytes must outlive the span.
  Span(const uint8_t* data, uint64_t size) : _data(data), _size(size) {}
  // Compares against the space left instead of adding, since at + length could wrap. With size
  // 100, at 96 and length 4 fits and 5 does not; at 100 only length 0 fits. The first test keeps
  // the subtraction from going below zero.
  bool Has(uint64_t at, uint64_t length) const { return at <= _size && length <= _size - at; }
  uint16_t U16(uint64_t at) const { return static_cast<uint16_t>(_data[at] << 8 | _data[at + 1]); }
  int16_t S16(uint64_t at) const { return static_cast<int16_t>(U16(at)); }
  uint32_t U32(uint64_t at) const { return static_cast<uint32_t>(U16(at)) << 16 | U16(at + 2); }
  uint8_t U8(uint64_t at) const { return _data[at]; }
  // Not checked either: the caller must have tested the range. Offsets in the result count from
  // its own start, and Has then refuses what leaves the table even if it stays inside the file.
  Span Sub(uint64_t at, uint64_t length) const { return Span(_data + at, length); }
  uint64_t size() const { return _size; }

 private:
  const uint8_t* _data;
  uint64_t _size;
};

// Where a table lies, counted from the start of the file.
struct Table {
  uint64_t offset = 0;
  uint64_t length = 0;
  bool present = false;
};

// One use per font: Run fills the members step by step, and each step relies on what earlier ones
// stored.
class Checker {
 public:
  Checker(const uint8_t* data, size_t size) : _file(data, size) {}

  bool Run(TrueTypeFacts& facts) {
    // The order matters. Of needs the tables found by Directory, GlyphIndex needs the glyph count
    // and location format from Header, and Outlines needs the offsets stored by GlyphIndex. The
    // first failure skips the rest, so its message is the one reported.
    if (!Directory() || !Header() || !CharacterMap() || !GlyphIndex() || !Outlines() || !Kerning() || !PairPositions())
      return false;
    facts.numGlyphs = _numGlyphs;
    facts.unitsPerEm = _unitsPerEm;
    return true;
  }
  const std::string& error() const { return _error; }

 private:
  // Returns false so that a check can store its message and leave in one statement.
  bool Fail(std::string message) {
    _error = std::move(message);
    return false;
  }

  // ---- table directory ----------------------------------------------------------------

  bool Directory() {
    if (!_file.Has(0, 12)) return Fail("too short for a font");
    const uint32_t tag = _file.U32(0);
    if (tag != 0x00010000u && tag != 0x74727565u /* "true" */) {
      return Fail(tag == 0x4F54544Fu /* "OTTO" */ ? "CFF outlines are not supported; a TrueType font is needed"
                                                 : "not a TrueType font");
    }
    const uint16_t count = _file.U16(4);
    // Covers every record at once, so TagIs and the reads at record + 8 and + 12 below need no
    // test of their own.
    if (!_file.Has(12, uint64_t{16} * count)) return Fail("the table directory runs past the end of the file");
    for (const char* name : {"cmap", "head", "hhea", "hmtx", "maxp", "loca", "glyf", "kern", "GPOS"}) {
      // stb takes the first record of a tag.
      for (uint16_t i = 0; i < count; ++i) {
        const uint64_t record = 12 + uint64_t{16} * i;
        if (!TagIs(record, name)) continue;
        Table t{_file.U32(record + 8), _file.U32(record + 12), true};
        // The table then counts as missing: an error below for a required one, while 'kern' and
        // 'GPOS' are simply not checked.
        if (t.offset == 0) break;  // stb reads offset 0 as "absent"
        if (!_file.Has(t.offset, t.length)) return Fail(fmt::format("table '{}' runs past the end of the file", name));
        _tables[std::string(name)] = t;
        break;
      }
    }
    for (const char* required : {"cmap", "head", "hhea", "hmtx", "maxp", "loca", "glyf"})
      if (!_tables.count(required)) return Fail(fmt::format("no '{}' table", required));
    return true;
  }

  bool TagIs(uint64_t record, const char* name) const {
    for (uint64_t k = 0; k < 4; ++k)
      if (_file.U8(record + k) != static_cast<uint8_t>(name[k])) return false;
    return true;
  }

  // The table must be in _tables, as at() throws otherwise; optional ones are tested with count()
  // first. Directory has already checked the range against the file.
  Span Of(const char* name) const {
    const Table& t = _tables.at(name);
    return _file.Sub(t.offset, t.length);
  }

  // ---- head, maxp, hhea, hmtx ---------------------------------------------------------

  bool Header() {
    const Span head = Of("head");
    // 54 bytes cover both fields read below, at 18 and 50.
    if (!head.Has(0, 54)) return Fail("table 'head' is too short");
    _unitsPerEm = head.U16(18);
    if (_unitsPerEm < 16 || _unitsPerEm > 16384)
      return Fail(fmt::format("{} units per em (expected 16 to 16384)", _unitsPerEm));
    // 0 means 16-bit glyph offsets stored halved, 1 means 32-bit offsets; GlyphIndex depends on it
    // being one of the two.
    _locFormat = head.S16(50);
    if (_locFormat != 0 && _locFormat != 1) return Fail(fmt::format("unknown glyph location format {}", _locFormat));
    const Span maxp = Of("maxp");
    if (!maxp.Has(0, 6)) return Fail("table 'maxp' is too short");
    _numGlyphs = maxp.U16(4);
    if (_numGlyphs < 1) return Fail("the font has no glyphs");
    const Span hhea = Of("hhea");
    if (!hhea.Has(0, 36)) return Fail("table 'hhea' is too short");
    const int metrics = hhea.U16(34);
    // The upper limit also keeps _numGlyphs - metrics below from going negative.
    if (metrics < 1 || metrics > _numGlyphs)
      return Fail(fmt::format("{} horizontal metrics for {} glyphs", metrics, _numGlyphs));
    // The first glyphs have 4 bytes each (advance and bearing), the rest only a 2-byte bearing: 3
    // metrics for 5 glyphs need 12 + 4 = 16 bytes.
    if (!Of("hmtx").Has(0, uint64_t{4} * metrics + uint64_t{2} * static_cast<uint64_t>(_numGlyphs - metrics)))
      return Fail("table 'hmtx' is too short for its glyphs");
    return true;
  }

  // ---- cmap ---------------------------------------------------------------------------

  // Every subtable stb may choose (Microsoft Unicode BMP or full, or any Unicode platform).
  bool CharacterMap() {
    const Span cmap = Of("cmap");
    if (!cmap.Has(0, 4)) return Fail("table 'cmap' is too short");
    const uint16_t records = cmap.U16(2);
    if (!cmap.Has(4, uint64_t{8} * records)) return Fail("the character map's records run past its table");
    bool usable = false;
    for (uint16_t i = 0; i < records; ++i) {
      const uint64_t r = 4 + uint64_t{8} * i;
      const uint16_t platform = cmap.U16(r), encoding = cmap.U16(r + 2);
      // Records for other platforms are passed over unchecked, so a damaged one among them does
      // not refuse the font.
      if (!(platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10)))) continue;
      // Subtable has already stored the message. Its offset counts from the start of 'cmap'.
      if (!Subtable(cmap, cmap.U32(r + 4))) return false;
      usable = true;
    }
    if (!usable) return Fail("no Unicode character map");
    return true;
  }

  // Checks the subtable at this offset by its format; the 4 bytes tested first hold the format
  // and, for format 0, the length.
  bool Subtable(const Span& cmap, uint64_t at) {
    if (!cmap.Has(at, 4)) return Fail("a character map subtable runs past its table");
    const uint16_t format = cmap.U16(at);
    switch (format) {
      case 0: {
        const uint16_t bytes = cmap.U16(at + 2);
        // A declared length below 6 still needs the 6-byte header in front of the glyph bytes.
        if (!cmap.Has(at, std::max<uint64_t>(bytes, 6))) return Fail("a byte character map runs past its table");
        return true;
      }
      case 6: {
        if (!cmap.Has(at, 10)) return Fail("a trimmed character map is too short");
        // The entry count sits at + 8, inside the 10 bytes just tested, and each entry takes 2
        // bytes.
        if (!cmap.Has(at + 10, uint64_t{2} * cmap.U16(at + 8))) return Fail("a trimmed character map runs past its table");
        return true;
      }
      case 4: return SegmentMap(cmap, at);
      case 12:
      case 13: {
        if (!cmap.Has(at, 16)) return Fail("a segmented character map is too short");
        // The group count is a full 32-bit number, so the product is made in 64 bits, where it
        // cannot wrap.
        if (!cmap.Has(at + 16, uint64_t{12} * cmap.U32(at + 12)))
          return Fail("a segmented character map's groups run past its table");
        return true;
      }
      default: return Fail(fmt::format("character map format {} is not supported", format));
    }
  }

  // Format 4: stb's binary search trusts the header's search fields, so they must be the
  // exact values derived from the segment count; each segment's glyph array must fit.
  bool SegmentMap(const Span& cmap, uint64_t at) {
    if (!cmap.Has(at, 14)) return Fail("a segment character map is too short");
    const uint32_t segments = cmap.U16(at + 6) / 2u;
    if (segments == 0) return Fail("a segment character map has no segments");
    // Four arrays of 2 bytes per segment, plus the 14-byte header and 2 bytes of padding after the
    // first array.
    if (!cmap.Has(at, 16 + uint64_t{8} * segments)) return Fail("a segment character map runs past its table");
    uint32_t range = 1, selector = 0;
    // Finds the largest power of two not above the segment count, and its exponent. For 39
    // segments range goes 1, 2, 4, 8, 16, 32 and selector ends at 5; the remainder is 7, so the
    // file must hold 64, 5 and 14, the first and last being stored doubled.
    while (range * 2 <= segments) {
      range *= 2;
      ++selector;
    }
    if (cmap.U16(at + 8) / 2u != range || cmap.U16(at + 10) != selector || cmap.U16(at + 12) / 2u != segments - range)
      return Fail("a segment character map has inconsistent search fields");
    // The arrays follow one another as ends, padding, starts, deltas and range offsets. With 39
    // segments they begin at + 14, + 94 for the starts and + 250 for the range offsets.
    const uint64_t ends = at + 14, starts = ends + 2 + 2 * uint64_t{segments};
    const uint64_t rangeOffsets = at + 16 + 6 * uint64_t{segments};
    for (uint32_t i = 0; i < segments; ++i) {
      const uint16_t end = cmap.U16(ends + 2 * i), start = cmap.U16(starts + 2 * i);
      const uint16_t offset = cmap.U16(rangeOffsets + 2 * i);
      // Offset 0 means the glyph comes from the delta alone, with no array to check; a segment
      // with start above end holds no character.
      if (offset == 0 || start > end) continue;
      // The offset counts from its own word, not from the table. For segment 2 with offset 10 and
      // end - start = 3 the last entry is at rangeOffsets + 4 + 10 + 6. Earlier entries lie
      // between that word and this one, so testing the last is enough.
      const uint64_t last = rangeOffsets + 2 * uint64_t{i} + offset + 2 * uint64_t{static_cast<uint32_t>(end - start)};
      if (!cmap.Has(last, 2)) return Fail("a segment's glyph array runs past the character map");
    }
    return true;
  }

  // ---- loca and glyf ------------------------------------------------------------------

  bool GlyphIndex() {
    const Span loca = Of("loca");
    const uint64_t entry = _locFormat == 0 ? 2 : 4;
    // One entry more than there are glyphs: a glyph ends where the next begins, and the last needs
    // an end too.
    if (!loca.Has(0, entry * (static_cast<uint64_t>(_numGlyphs) + 1))) return Fail("table 'loca' is too short for its glyphs");
    const uint64_t glyf = Of("glyf").size();
    _glyphs.resize(static_cast<size_t>(_numGlyphs) + 1);
    for (int i = 0; i <= _numGlyphs; ++i) {
      const uint64_t at = entry * static_cast<uint64_t>(i);
      // The short format stores half the offset, so 50 means byte 100.
      _glyphs[static_cast<size_t>(i)] = _locFormat == 0 ? uint64_t{loca.U16(at)} * 2 : loca.U32(at);
      // An offset equal to the table's size is allowed, as the end of the last glyph or the place
      // of an empty one.
      if (_glyphs[static_cast<size_t>(i)] > glyf) return Fail(fmt::format("glyph {} starts past table 'glyf'", i));
      // Offsets that never fall keep end - start in Outlines from wrapping to a huge length.
      if (i > 0 && _glyphs[static_cast<size_t>(i)] < _glyphs[static_cast<size_t>(i) - 1])
        return Fail(fmt::format("glyph {} has a negative length", i - 1));
    }
    return true;
  }

  bool Outlines() {
    const Span glyf = Of("glyf");
    _composite.assign(static_cast<size_t>(_numGlyphs), {});
    for (int g = 0; g < _numGlyphs; ++g) {
      const uint64_t start = _glyphs[static_cast<size_t>(g)], end = _glyphs[static_cast<size_t>(g) + 1];
      if (start == end) continue;  // empty (a space)
      const Span glyph = glyf.Sub(start, end - start);
      // The contour count and the bounding box; the contour or part data starts at byte 10.
      if (!glyph.Has(0, 10)) return Fail(fmt::format("glyph {} is too short", g));
      const int16_t contours = glyph.S16(0);
      // A positive count means a simple glyph, a negative one a composite; with 0 nothing more is
      // checked.
      if (contours > 0 && !SimpleGlyph(glyph, contours, g)) return false;
      if (contours < 0 && !CompositeGlyph(glyph, g)) return false;
    }
    // Runs only after the loop, since a part may have a higher index than the glyph using it.
    return CompositesAreAcyclic();
  }

  // Adds up how many bytes the points need by walking the flags, without decoding coordinates.
  bool SimpleGlyph(const Span& glyph, int contours, int g) {
    const uint64_t ends = 10;
    // The last 2 bytes are the instruction length, read below without another test.
    if (!glyph.Has(ends, 2 * uint64_t(contours) + 2)) return Fail(fmt::format("glyph {}: its contours run past it", g));
    int previous = -1;
    for (int c = 0; c < contours; ++c) {
      const int endPoint = glyph.U16(ends + 2 * uint64_t(c));
      // Strict increase gives each contour at least one point and makes the last end the highest
      // point index: ends 3 and 7 mean 8 points.
      if (endPoint <= previous) return Fail(fmt::format("glyph {}: contour ends do not increase", g));
      previous = endPoint;
    }
    const uint64_t points = static_cast<uint64_t>(previous) + 1;
    uint64_t at = ends + 2 * uint64_t(contours);
    // May land past the glyph; the next Has then fails, as the loop runs for at least one point.
    at += 2 + glyph.U16(at);  // instructions
    uint64_t xBytes = 0, yBytes = 0;
    uint8_t flags = 0;
    uint32_t repeat = 0;
    for (uint64_t p = 0; p < points; ++p) {
      if (repeat == 0) {
        if (!glyph.Has(at, 1)) return Fail(fmt::format("glyph {}: its flags run past it", g));
        flags = glyph.U8(at++);
        if (flags & 8) {
          if (!glyph.Has(at, 1)) return Fail(fmt::format("glyph {}: its flags run past it", g));
          // Counts the further points sharing this flag byte, so a 3 here makes it cover 4 points.
          repeat = glyph.U8(at++);
        }
      } else {
        --repeat;
      }
      // A short coordinate takes 1 byte; otherwise the second bit means "same as before" and takes
      // none, and without it 2 bytes are used. The short bit is tested first because it gives the
      // other bit a different meaning.
      xBytes += (flags & 2) ? 1 : (flags & 16) ? 0 : 2;
      yBytes += (flags & 4) ? 1 : (flags & 32) ? 0 : 2;
    }
    if (!glyph.Has(at, xBytes + yBytes)) return Fail(fmt::format("glyph {}: its points run past it", g));
    return true;
  }

  // Walks the list of parts, whose entries vary in size with their flags, and records them for
  // CompositesAreAcyclic. Each round moves at least 6 bytes on, so the loop ends even if every
  // entry announces another.
  bool CompositeGlyph(const Span& glyph, int g) {
    uint64_t at = 10;
    for (bool more = true; more;) {
      if (!glyph.Has(at, 4)) return Fail(fmt::format("glyph {}: its parts run past it", g));
      const uint16_t flags = glyph.U16(at);
      const int16_t part = glyph.S16(at + 2);
      at += 4;
      if (!(flags & 2)) return Fail(fmt::format("glyph {}: parts placed by matching points are not supported", g));
      // Part numbers index _composite, state and depth later, so one outside the glyphs must stop
      // here.
      if (part < 0 || part >= _numGlyphs) return Fail(fmt::format("glyph {}: part {} is not a glyph", g, part));
      at += (flags & 1) ? 4 : 2;
      // A single scale, separate x and y scales, or a 2x2 matrix. Flags 0x23 mean 4 bytes of flags
      // and part, 4 of position, no scale, and another part to follow.
      at += (flags & 8) ? 2 : (flags & 64) ? 4 : (flags & 128) ? 8 : 0;
      // Needed for the last part, whose position and scale no later round would test.
      if (!glyph.Has(0, at)) return Fail(fmt::format("glyph {}: its parts run past it", g));
      _composite[static_cast<size_t>(g)].push_back(part);
      more = (flags & 32) != 0;
    }
    return true;
  }

  // stb draws a composite by drawing its parts, recursively: no cycles, bounded depth.
  bool CompositesAreAcyclic() {
    // 0 unvisited, 1 on the current path, 2 done; depth of the deepest chain below.
    std::vector<uint8_t> state(_composite.size(), 0);
    std::vector<int> depth(_composite.size(), 0);
    struct Step {
      int glyph;
      size_t next;
    };
    // The walk keeps its own stack here, so its depth does not grow the call stack however deeply
    // the file nests.
    std::vector<Step> path;
    for (int root = 0; root < _numGlyphs; ++root) {
      // Glyphs without parts cannot start a cycle, and finished ones were covered by an earlier
      // root.
      if (state[static_cast<size_t>(root)] != 0 || _composite[static_cast<size_t>(root)].empty()) continue;
      path.push_back({root, 0});
      state[static_cast<size_t>(root)] = 1;
      while (!path.empty()) {
        Step& top = path.back();
        const auto& parts = _composite[static_cast<size_t>(top.glyph)];
        if (top.next == parts.size()) {
          state[static_cast<size_t>(top.glyph)] = 2;
          // Taken before pop_back, which ends the life of the step that top refers to.
          const int d = depth[static_cast<size_t>(top.glyph)];
          path.pop_back();
          if (!path.empty()) {
            int& parent = depth[static_cast<size_t>(path.back().glyph)];
            parent = std::max(parent, d + 1);
          }
          continue;
        }
        // Advanced before a push, so the walk goes on with the next part when it returns to this
        // glyph.
        const int part = parts[top.next++];
        // A part still on the path is its own ancestor. One that is merely finished is shared,
        // which is allowed, and its stored depth is reused without walking it again.
        if (state[static_cast<size_t>(part)] == 1) return Fail(fmt::format("glyph {} refers to itself through its parts", part));
        if (state[static_cast<size_t>(part)] == 2) {
          depth[static_cast<size_t>(top.glyph)] = std::max(depth[static_cast<size_t>(top.glyph)], depth[static_cast<size_t>(part)] + 1);
        } else if (!_composite[static_cast<size_t>(part)].empty()) {
          state[static_cast<size_t>(part)] = 1;
          // May move the vector's contents and leave top dangling, so it has to stay the last step
          // of the round.
          path.push_back({part, 0});
        } else {
          // A part without parts of its own adds one level: a glyph made of a composite of simple
          // glyphs has depth 2.
          depth[static_cast<size_t>(top.glyph)] = std::max(depth[static_cast<size_t>(top.glyph)], 1);
        }
      }
      // Testing the root is enough, because whatever it reaches has a smaller depth. Depth 8
      // passes, 9 is refused.
      if (depth[static_cast<size_t>(root)] > MAX_COMPOSITE_DEPTH)
        return Fail(fmt::format("glyph {} nests its parts more than {} deep", root, MAX_COMPOSITE_DEPTH));
    }
    return true;
  }

  // ---- kerning ------------------------------------------------------------------------

  bool Kerning() {
    if (!_tables.count("kern")) return true;
    const Span kern = Of("kern");
    if (!kern.Has(0, 4)) return Fail("table 'kern' is too short");
    // No subtables, so there are no pairs to measure.
    if (kern.U16(2) < 1) return true;
    if (!kern.Has(0, 12)) return Fail("table 'kern' is too short");
    // Only a first subtable holding plain horizontal pairs is measured; another kind is accepted
    // unread.
    if (kern.U16(8) != 1) return true;
    // Pairs start at byte 18 and take 6 bytes each: two glyphs and a value.
    if (!kern.Has(18, uint64_t{6} * kern.U16(10))) return Fail("the kerning pairs run past table 'kern'");
    return true;
  }

  // GPOS pair adjustment as stb reads it: lookup list, pair subtables, their coverage and
  // class definitions. Note that stb reads a pair set's offset before checking its index.
  bool PairPositions() {
    if (!_tables.count("GPOS")) return true;
    const Span gpos = Of("GPOS");
    if (!gpos.Has(0, 4)) return Fail("table 'GPOS' is too short");
    if (gpos.U16(0) != 1 || gpos.U16(2) != 0) return true;  // stb reads no further
    if (!gpos.Has(0, 10)) return Fail("table 'GPOS' is too short");
    const uint64_t list = gpos.U16(8);
    if (!gpos.Has(list, 2)) return GposFault();
    const uint16_t lookups = gpos.U16(list);
    if (!gpos.Has(list + 2, uint64_t{2} * lookups)) return GposFault();
    for (uint16_t i = 0; i < lookups; ++i) {
      // Lookup offsets count from the lookup list, and subtable offsets from their lookup.
      const uint64_t lookup = list + gpos.U16(list + 2 + 2 * uint64_t{i});
      if (!gpos.Has(lookup, 6)) return GposFault();
      // Only lookups of type 2, pair adjustment, are followed.
      if (gpos.U16(lookup) != 2) continue;
      const uint16_t subtables = gpos.U16(lookup + 4);
      if (!gpos.Has(lookup + 6, uint64_t{2} * subtables)) return GposFault();
      for (uint16_t s = 0; s < subtables; ++s)
        if (!PairSubtable(gpos, lookup + gpos.U16(lookup + 6 + 2 * uint64_t{s}))) return GposFault();
    }
    return true;
  }

  // The static helpers below only return false; PairPositions turns that into this one message.
  bool GposFault() { return Fail("the pair kerning of table 'GPOS' runs past its table"); }

  // True when all that is read from this subtable lies inside GPOS, or when its format ends the
  // reading early. The coverage comes first, because its largest index decides how many pair set
  // offsets must exist.
  static bool PairSubtable(const Span& gpos, uint64_t table) {
    if (!gpos.Has(table, 4)) return false;
    int64_t lastCoverage = -1;
    if (!Coverage(gpos, table + gpos.U16(table + 2), lastCoverage)) return false;
    if (lastCoverage < 0) return true;  // stb finds no glyph in it
    const uint16_t format = gpos.U16(table);
    if (format != 1 && format != 2) return true;
    if (!gpos.Has(table, 8)) return false;
    if (gpos.U16(table + 4) != 4 || gpos.U16(table + 6) != 0) return true;  // value formats stb skips
    if (format == 1) {
      // At least one offset is required here, which also covers the pair set count at + 8 read
      // next.
      if (!gpos.Has(table + 10, 2 * static_cast<uint64_t>(lastCoverage + 1))) return false;
      const uint16_t pairSets = gpos.U16(table + 8);
      for (int64_t c = 0; c <= lastCoverage; ++c) {
        const uint64_t set = table + gpos.U16(table + 10 + 2 * static_cast<uint64_t>(c));
        if (!gpos.Has(set, 2)) return false;
        // Sets past the count need a readable start but no pairs. With coverage up to 5 and 3 pair
        // sets, six offsets are followed and only sets 0 to 2 have their 4-byte pairs measured.
        if (c < pairSets && !gpos.Has(set + 2, uint64_t{4} * gpos.U16(set))) return false;
      }
      return true;
    }
    if (!gpos.Has(table, 16)) return false;
    if (!ClassDefinition(gpos, table + gpos.U16(table + 8)) || !ClassDefinition(gpos, table + gpos.U16(table + 10)))
      return false;
    // One 2-byte value for each pairing of a first and a second class: 3 by 4 classes take 24
    // bytes. The 64-bit factor comes first so that the whole product is computed in 64 bits.
    return gpos.Has(table + 16, uint64_t{2} * gpos.U16(table + 12) * gpos.U16(table + 14));
  }

  // The largest coverage index the table can yield (-1 for none).
  static bool Coverage(const Span& gpos, uint64_t at, int64_t& last) {
    if (!gpos.Has(at, 2)) return false;
    const uint16_t format = gpos.U16(at);
    if (format != 1 && format != 2) return true;
    if (!gpos.Has(at, 4)) return false;
    const uint16_t count = gpos.U16(at + 2);
    if (format == 1) {
      // An empty list gives -1, which the caller takes as no glyph covered.
      last = int64_t{count} - 1;
      return gpos.Has(at + 4, uint64_t{2} * count);
    }
    if (!gpos.Has(at + 4, uint64_t{6} * count)) return false;
    for (uint16_t r = 0; r < count; ++r) {
      const uint64_t range = at + 4 + 6 * uint64_t{r};
      const uint16_t start = gpos.U16(range), end = gpos.U16(range + 2);
      // A range from 20 to 25 with first index 7 reaches 12. The maximum is kept because the
      // ranges are not required to be in order.
      if (start <= end) last = std::max<int64_t>(last, int64_t{gpos.U16(range + 4)} + end - start);
    }
    return true;
  }

  // Format 1 lists a 2-byte class per glyph, format 2 has 6-byte ranges. In both, the header test
  // stands before the read of the count; other formats have nothing further to measure.
  static bool ClassDefinition(const Span& gpos, uint64_t at) {
    if (!gpos.Has(at, 2)) return false;
    const uint16_t format = gpos.U16(at);
    if (format == 1) return gpos.Has(at, 6) && gpos.Has(at + 6, uint64_t{2} * gpos.U16(at + 4));
    if (format == 2) return gpos.Has(at, 4) && gpos.Has(at + 4, uint64_t{6} * gpos.U16(at + 2));
    return true;
  }

  Span _file;
  std::string _error;
  // Holds only tables whose range lies inside the file.
  std::map<std::string, Table> _tables;
  int _unitsPerEm = 0;
  int _locFormat = 0;
  int _numGlyphs = 0;
  std::vector<uint64_t> _glyphs;             // glyph start offsets in 'glyf', one past the last too
  std::vector<std::vector<int>> _composite;  // parts of each composite glyph
};

}  // namespace

// On success facts is filled and error left alone; on failure it is the reverse. A size of 0 fails
// the first length test before any byte is read.
bool CheckTrueType(const uint8_t* data, size_t size, TrueTypeFacts& facts, std::string& error) {
  Checker checker(data, size);
  if (checker.Run(facts)) return true;
  error = checker.error();
  return false;
}

}  // namespace engine::ui
