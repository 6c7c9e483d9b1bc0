#pragma once
// A TrueType file's structure checked against its size before stb_truetype touches it.
// stb reads fonts with no bounds of its own: every offset and count it follows comes from
// the file. This check walks the same tables the text code makes stb read (the table
// directory, cmap, head, hhea, hmtx, maxp, loca, every glyph outline, kern and GPOS pair
// kerning) and refuses a file in which any of them would lead outside the bytes, any
// composite glyph refers to itself, or a format stb stops on (by assertion) is used.

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine::ui {

struct TrueTypeFacts {
  int numGlyphs = 0;    // valid glyph indices are [0, numGlyphs)
  int unitsPerEm = 0;   // [16, 16384]
};

// True when stb can read the whole face inside `size` bytes; otherwise `error` says what is
// wrong ("table 'glyf' runs past the end of the file", "glyph 37 refers to itself", ...).
bool CheckTrueType(const uint8_t* data, size_t size, TrueTypeFacts& facts, std::string& error);

}  // namespace engine::ui
