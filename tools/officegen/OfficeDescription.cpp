/*
 * Reads the text description of an office building, one statement a line, into an office and a
 * list of faults. ParseOfficeDescription splits each line into words and hands them to one Parser,
 * whose Statement picks a branch by the first word; Numbers and Options check the arguments. The
 * Parser carries the current zone and the sections so far from line to line, so order matters: a
 * place joins the latest section and takes the zone in force. Served zones are looked up after the
 * last line and may be declared later.
 */
#include "tools/officegen/OfficeDescription.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>
#include <sstream>

#include "tools/Utf8Text.h"

namespace officegen {

const std::vector<std::string>& PlaceKinds() {
  static const std::vector<std::string> k = {"TyperDesk",   "TyperDeskRed",  "ProgrammerDesk", "ProgrammerDeskGreen",
                                             "PrinterRoom", "MeetingRoom",   "BoardRoom",      "ManagerOffice",
                                             "CoffeeCorner", "ServerRoom"};
  return k;
}

const std::vector<std::string>& FloorStyles() {
  static const std::vector<std::string> k = {"lobby", "blue", "grey", "wood", "green", "street"};
  return k;
}

namespace {

bool Contains(const std::vector<std::string>& list, const std::string& s) {
  return std::find(list.begin(), list.end(), s) != list.end();
}

std::string Join(const std::vector<std::string>& list) {
  std::string out;
  for (const auto& s : list) out += (out.empty() ? "" : ", ") + s;
  return out;
}

// The whole word must be a finite number: from_chars stops at the first foreign character, so
// '12m' fails the pointer test, while 'inf' and 'nan', which it accepts, fail isfinite. `out` may
// have changed even when this returns false.
bool ParseFloat(const std::string& s, float& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

// Same whole-word rule: '3.5' stops at the point and is refused, and a value too large for int
// gives an error code.
bool ParseInt(const std::string& s, int& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

// Words of a line; a double-quoted text is one word (without its quotes).
std::vector<std::string> Words(const std::string& line, bool& unterminated) {
  std::vector<std::string> words;
  unterminated = false;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    if (i >= line.size()) break;
    // Only a quote at the start of a word opens a text; one further in is an ordinary character.
    // An empty pair gives an empty word.
    if (line[i] == '"') {
      const size_t end = line.find('"', i + 1);
      if (end == std::string::npos) {
        unterminated = true;
        return words;
      }
      words.push_back(line.substr(i + 1, end - i - 1));
      i = end + 1;
    } else {
      size_t end = i;
      while (end < line.size() && !std::isspace(static_cast<unsigned char>(line[end]))) ++end;
      words.push_back(line.substr(i, end - i));
      i = end;
    }
  }
  return words;
}

struct Parser {
  ParseResult result;
  int line = 0;
  // Given to each place read from here on, empty for none; a new section does not reset it.
  std::string zone;
  std::set<std::string> zones;
  std::vector<std::pair<std::string, int>> served;  // zone names printer rooms serve, with lines

  OfficeDescription& o() { return result.office; }
  // Returns void so that a void method can report and leave in one `return Error(...)`.
  void Error(const std::string& message) { result.errors.push_back(fmt::format("{}:{}: {}", o().file, line, message)); }

  // `count` numbers from word `first` on, within PLAN_EXTENT of 0 (positions and sizes;
  // the sun's angles too, which never come near it).
  bool Numbers(const std::vector<std::string>& w, size_t first, size_t count, std::vector<float>& out) {
    if (w.size() < first + count) {
      Error(fmt::format("'{}' needs {} numbers", w[0], count));
      return false;
    }
    out.resize(count);
    for (size_t i = 0; i < count; ++i)
      if (!ParseFloat(w[first + i], out[i])) {
        Error(fmt::format("'{}': '{}' is not a number", w[0], w[first + i]));
        return false;
      } else if (std::fabs(out[i]) > PLAN_EXTENT) {
        Error(fmt::format("'{}': {} is more than {} m from the origin", w[0], w[first + i], PLAN_EXTENT));
        return false;
      }
    return true;
  }

  // key=value options after the fixed words; false on any fault.
  template <class F>
  bool Options(const std::vector<std::string>& w, size_t first, F&& apply) {
    // Stops at the first fault, with the options before it already applied. The word is cut at its
    // first '=', so a value may hold others. `apply` reports its own faults.
    for (size_t i = first; i < w.size(); ++i) {
      const auto eq = w[i].find('=');
      if (eq == std::string::npos) {
        Error(fmt::format("'{}': expected key=value, got '{}'", w[0], w[i]));
        return false;
      }
      if (!apply(w[i].substr(0, eq), w[i].substr(eq + 1))) return false;
    }
    return true;
  }

  // `min` itself is allowed: profit=0 passes with min 0, price=0 fails with min 1.
  bool IntOption(const std::string& key, const std::string& value, int& out, int min) {
    if (!ParseInt(value, out) || out < min) {
      Error(fmt::format("{} must be an integer of at least {}, got '{}'", key, min, value));
      return false;
    }
    return true;
  }

  // Checks the fixed words, then the options, and stores the place only if all pass. A refused
  // place leaves the count as it was, so the next one is still expected to carry the refused one's
  // id.
  void Place(const std::vector<std::string>& w) {
    if (o().sections.empty()) return Error("'place' before the first 'section'");
    if (w.size() < 5) return Error("'place' needs id, kind, x and z");
    PlaceSetup p;
    p.line = line;
    p.id = w[1];
    p.kind = w[2];
    p.zone = zone;
    const int section = static_cast<int>(o().sections.size()) - 1;
    const int index = static_cast<int>(o().sections.back().places.size());
    // Section and index count from 0: the fourth place of the third section has index 3 in section
    // 2, and its id must be '23'.
    const std::string expected = std::to_string(section) + std::to_string(index);
    if (p.id != expected)
      return Error(fmt::format("place '{}' is place {} of section {}: its id must be '{}'", p.id, index, section, expected));
    if (index >= 10) return Error("a section holds at most ten places (the place's key has one digit for it)");
    if (!Contains(PlaceKinds(), p.kind)) return Error(fmt::format("unknown place kind '{}' (expected one of {})", p.kind, Join(PlaceKinds())));
    std::vector<float> xz;
    if (!Numbers(w, 3, 2, xz)) return;
    p.at = {xz[0], xz[1]};
    bool hasPrice = false, hasTime = false;
    const bool ok = Options(w, 5, [&](const std::string& k, const std::string& v) {
      if (k == "price") return hasPrice = IntOption(k, v, p.price, 1);
      if (k == "profit") return IntOption(k, v, p.profit, 0);
      if (k == "time") return hasTime = IntOption(k, v, p.time, 1);
      if (k == "rot") {
        if (ParseFloat(v, p.rot)) return true;
        Error(fmt::format("rot must be a number of degrees, got '{}'", v));
        return false;
      }
      if (k == "serves") {
        if (p.kind != "PrinterRoom") {
          Error("only a PrinterRoom serves a zone");
          return false;
        }
        p.serves = v;
        // The line is kept because the lookup happens after the last line, when `line` has moved
        // on.
        served.emplace_back(v, line);
        return true;
      }
      if (k == "money") {
        int x = 0, z = 0, y = 0;
        char a = 0, b = 0;
        std::istringstream in(v);
        // 4x3x2 reads as 4, 'x', 3, 'x', 2, and reading the last number runs into the end of the
        // text, which sets eof. With 4x3x2y the stream stops before the y, eof stays unset and the
        // value is refused.
        if (!(in >> x >> a >> z >> b >> y) || a != 'x' || b != 'x' || x < 1 || z < 1 || y < 1 || !in.eof()) {
          Error(fmt::format("money must be XxZxLAYERS with positive counts, got '{}'", v));
          return false;
        }
        p.moneyX = x, p.moneyZ = z, p.moneyY = y;
        return true;
      }
      Error(fmt::format("unknown place option '{}'", k));
      return false;
    });
    if (!ok) return;
    if (!hasPrice) return Error(fmt::format("place '{}' needs a price", p.id));
    if (!hasTime) return Error(fmt::format("place '{}' needs the seconds its money stack takes to fill (time=)", p.id));
    if (p.kind == "PrinterRoom" && p.serves.empty()) return Error(fmt::format("printer room '{}' serves no zone (serves=)", p.id));
    o().sections.back().places.push_back(p);
  }

  void Statement(const std::vector<std::string>& w) {
    const std::string& s = w[0];
    std::vector<float> n;
    if (s == "name") {
      if (w.size() < 2) return Error("'name' needs a text");
      std::string name;
      for (size_t i = 1; i < w.size(); ++i) name += (i > 1 ? " " : "") + w[i];
      o().name = name;
    } else if (s == "avatar") {
      if (Numbers(w, 1, 2, n)) o().avatar = {n[0], n[1]};
    } else if (s == "camera") {
      if (!Numbers(w, 1, 2, n)) return;
      o().cameraHeight = n[0];
      o().cameraBack = n[1];
      Options(w, 3, [&](const std::string& k, const std::string& v) {
        // Both ends are excluded: fov=60 passes, fov=10 and fov=120 are faults.
        if (k == "fov" && ParseFloat(v, o().fov) && o().fov > 10 && o().fov < 120) return true;
        Error(fmt::format("camera: expected fov=DEGREES between 10 and 120, got '{}={}'", k, v));
        return false;
      });
    } else if (s == "exit") {
      if (Numbers(w, 1, 2, n)) o().exit = {n[0], n[1]};
    } else if (s == "chest") {
      if (Numbers(w, 1, 2, n)) o().chest = {n[0], n[1]}, o().hasChest = true;
    } else if (s == "sun") {
      if (Numbers(w, 1, 2, n)) o().sunPitch = n[0], o().sunYaw = n[1];
    } else if (s == "floor") {
      if (w.size() < 2 || !Contains(FloorStyles(), w[1]))
        return Error(fmt::format("floor needs a style ({})", Join(FloorStyles())));
      if (!Numbers(w, 2, 4, n)) return;
      const float dx = n[2] - n[0], dz = n[3] - n[1];
      // Corners go from lower to higher: 10 0 0 4 gives dx = -10 and is refused. fmod is exact, so
      // each span must be an exact multiple of the tile.
      if (dx <= 0 || dz <= 0 || std::fmod(dx, FLOOR_TILE) != 0 || std::fmod(dz, FLOOR_TILE) != 0)
        return Error(fmt::format("floor: x0 z0 x1 z1 must span whole {} m tiles", FLOOR_TILE));
      o().floors.push_back({w[1], {n[0], n[1]}, {n[2], n[3]}});
    } else if (s == "wall") {
      if (!Numbers(w, 1, 4, n)) return;
      WallEntry wall{{n[0], n[1]}, {n[2], n[3]}, false};
      if (w.size() > 5) {
        if (w[5] != "low" || w.size() > 6) return Error("wall: only 'low' may follow the end points");
        wall.low = true;
      }
      // Equal answers mean no usable direction: 0 0 5 5 differs on both axes (slanted), 2 3 2 3 on
      // neither (no length), while 0 0 5 0 differs on x alone and passes.
      if ((n[0] != n[2]) == (n[1] != n[3])) return Error("a wall runs along x or along z, and has a length");
      o().walls.push_back(wall);
    } else if (s == "decor") {
      if (w.size() < 4) return Error("'decor' needs a prefab, x and z");
      DecorEntry d{w[1], {}, 0.0f};
      if (!Numbers(w, 2, 2, n)) return;
      d.at = {n[0], n[1]};
      if (!Options(w, 4, [&](const std::string& k, const std::string& v) {
            if (k == "rot" && ParseFloat(v, d.rot)) return true;
            Error(fmt::format("decor: expected rot=DEGREES, got '{}={}'", k, v));
            return false;
          }))
        return;
      o().decor.push_back(d);
    } else if (s == "sign") {
      if (w.size() < 4) return Error("'sign' needs a quoted text, x and z");
      if (!Numbers(w, 2, 2, n)) return;
      o().signs.push_back({w[1], {n[0], n[1]}});
    } else if (s == "zone") {
      if (w.size() != 2) return Error("'zone' needs one name, or '-' for none");
      zone = w[1] == "-" ? "" : w[1];
      if (!zone.empty()) zones.insert(zone);
    } else if (s == "section") {
      SectionEntry section;
      Options(w, 1, [&](const std::string& k, const std::string& v) {
        if (k == "reward") return IntOption(k, v, section.reward, 0);
        Error(fmt::format("unknown section option '{}'", k));
        return false;
      });
      // Added even when an option was refused, so that the places after it still find their
      // section and keep their numbering.
      o().sections.push_back(section);
    } else if (s == "place") {
      Place(w);
    } else {
      Error(fmt::format("unknown statement '{}'", s));
    }
  }
};

}  // namespace

ParseResult ParseOfficeDescription(const std::string& text, const std::string& file) {
  Parser p;
  // Must be set before the first Error, which puts the file name in its message.
  p.result.office.file = file;
  std::istringstream in(text);
  std::string raw;
  while (std::getline(in, raw)) {
    ++p.line;
    if (!tools::IsUtf8(raw)) {
      p.Error("not UTF-8 text");
      continue;
    }
    const auto hash = raw.find('#');
    bool unterminated = false;
    // A carriage return left by getline counts as space in Words, so files with CRLF line ends
    // read the same.
    const auto words = Words(hash == std::string::npos ? raw : raw.substr(0, hash), unterminated);
    if (unterminated) {
      p.Error("a quoted text is not closed");
      continue;
    }
    // Blank and comment-only lines yield no words; Statement relies on w[0] being there.
    if (!words.empty()) p.Statement(words);
  }
  auto& o = p.result.office;
  p.line = 0;
  if (o.sections.empty()) p.Error("the building has no section");
  for (size_t i = 0; i < o.sections.size(); ++i)
    if (o.sections[i].places.empty()) p.Error(fmt::format("section {} has no place", i));
  for (const auto& [zone, line] : p.served)
    if (!p.zones.count(zone)) {
      p.line = line;
      p.Error(fmt::format("no place belongs to zone '{}'", zone));
    }
  // The office is returned even with faults, holding what was accepted; the error list tells
  // whether it is complete.
  return p.result;
}

}  // namespace officegen
