/*
 * Turns the text of a level description into a ParseResult: a LevelDescription plus a list of
 * error messages. ParseLevelDescription cuts each line into words, and the first word picks a
 * Parser method from the Statements table, which adds to the level or records an error. A fault
 * does not end the reading, so one run can report several, and a level with errors may be only
 * partly filled. Finish runs after the last line, because its checks compare statements that may
 * come in nearly any order; only `enemy` depends on an earlier `pack`.
 */
#include "tools/levelgen/LevelDescription.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <sstream>

#include "tools/Utf8Text.h"
#include "tools/levelgen/BossRoom.h"

namespace levelgen {

// "Dwarf", "Throw" and "Ricochet" are also compared by name in Enemy and Finish, so renaming one
// here means changing it there.
const std::vector<std::string>& EnemyKinds() {
  static const std::vector<std::string> k = {"Simple", "Throw", "Ricochet", "DoubleKick",
                                             "TripleKick", "RunToPlayer", "Dwarf"};
  return k;
}

const std::vector<std::string>& LooseKinds() {
  static const std::vector<std::string> k = {"papers", "stapler", "mug", "binder", "box", "bin", "coins"};
  return k;
}

const std::vector<std::string>& ShatterKinds() {
  static const std::vector<std::string> k = {"vase", "pot"};
  return k;
}

const std::vector<std::string>& CarryKinds() {
  static const std::vector<std::string> k = {"polisher"};
  return k;
}

// Room uses "carpet" without a lookup, and the floor plan finds a style by its position in this
// list, so "carpet" has to stay in it.
const std::vector<std::string>& FloorStyles() {
  static const std::vector<std::string> k = {"carpet", "tiles", "wood"};
  return k;
}

// Each name here is a statement word of its own: Statements adds a handler per entry, so a new
// kind needs no other change to be parsed.
const std::vector<std::string>& DecorationKinds() {
  static const std::vector<std::string> k = {"desk",  "chair",      "monitor", "plant",  "cooler", "door",
                                             "cabinet", "table", "whiteboard", "pillar", "copier", "sofa"};
  return k;
}

const std::vector<std::string>& PoseNames() {
  static const std::vector<std::string> k = {"None", "Simple", "Phone", "Sit", "TalkArmsBlows", "TalkSimple",
                                             "DrinkWater", "ArmStretching", "Patting", "ShoulderRubbing",
                                             "SwordSlash"};
  return k;
}

namespace {

constexpr float MIN_START_DISTANCE = 6.0f;  // metres between the player's start and any enemy

bool Contains(const std::vector<std::string>& list, const std::string& s) {
  return std::find(list.begin(), list.end(), s) != list.end();
}

std::string Join(const std::vector<std::string>& list) {
  std::string out;
  for (const auto& s : list) out += (out.empty() ? "" : ", ") + s;
  return out;
}

// Accepts only a word that is a finite number from end to end. An empty word fails too, which is
// how an option such as "rot=" gets refused.
bool ParseFloat(const std::string& s, float& out) {
  const char* b = s.data();
  const char* e = b + s.size();
  auto [p, ec] = std::from_chars(b, e, out);
  return ec == std::errc() && p == e && std::isfinite(out);
}

// The tolerance is a fraction of a cell and absorbs float rounding. On a 0.5 m grid 2.5 gives k =
// 5 and passes, while 2.3 gives 4.6, lies 0.4 off and fails.
bool OnGrid(float v) {
  const float k = v / GRID;
  return std::fabs(k - std::round(k)) < 1e-4f;
}

using Words = std::vector<std::string>;
using Options = std::map<std::string, std::string>;

// Holds the state of one reading. The statement methods return nothing: they report through Error
// and leave early, mostly before anything has been added to the level.
struct Parser {
  ParseResult result;
  // Counted from 1 while reading; Finish sets it to 0 for faults that belong to no single line.
  int line = 0;
  // Set only by a `player` statement that was read in full, so a faulty one also brings the
  // "missing 'player X Z'" error.
  bool sawPlayer = false;

  LevelDescription& L() { return result.level; }
  void Error(const std::string& message) { result.errors.push_back(fmt::format("{}:{}: {}", L().file, line, message)); }
  // For faults found after reading has moved on: the caller passes the line stored with the item.
  void ErrorAt(int at, const std::string& message) {
    result.errors.push_back(fmt::format("{}:{}: {}", L().file, at, message));
  }
  // The callback holds a pointer to this parser, so it must not outlive it.
  LineError LineErrors() {
    return [this](int at, const std::string& message) { ErrorAt(at, message); };
  }

  // ---- reading pieces of a statement ----

  // Splits the words from `first` on into numbers (as many as `count`) and key=value options
  // limited to `allowed`. False (with the fault reported) when anything does not fit.
  bool Read(const Words& w, size_t first, size_t count, std::vector<float>& numbers, Options& options,
            const std::vector<std::string>& allowed) {
    // Checked before w[first + i] is read below. Words beyond the numbers are left to the option
    // loop.
    if (w.size() < first + count) {
      Error(fmt::format("'{}' needs {} numbers", w[0], count));
      return false;
    }
    numbers.assign(count, 0.0f);
    for (size_t i = 0; i < count; ++i)
      if (!ParseFloat(w[first + i], numbers[i])) {
        Error(fmt::format("'{}': expected a number, got '{}'", w[0], w[first + i]));
        return false;
      } else if (std::fabs(numbers[i]) > PLAN_EXTENT) {
        Error(fmt::format("'{}': {} is more than {} m from the origin", w[0], w[first + i], PLAN_EXTENT));
        return false;
      }
    // A word splits at its first '='. One without '=' is an error as well, so a surplus number, as
    // in "player 0 2 5", is reported as an unknown option.
    for (size_t i = first + count; i < w.size(); ++i) {
      const auto eq = w[i].find('=');
      const std::string key = eq == std::string::npos ? w[i] : w[i].substr(0, eq);
      if (eq == std::string::npos || !Contains(allowed, key)) {
        Error(fmt::format("unknown option '{}' for '{}'{}", w[i], w[0],
                          allowed.empty() ? "" : " (expected " + Join(allowed) + ")"));
        return false;
      }
      // A repeated key overwrites the earlier value: "rot=90 rot=180" gives 180.
      options[key] = w[i].substr(eq + 1);
    }
    return true;
  }

  // An absent option counts as success and leaves `out` as it was, so the caller's default stands.
  // Storey and Named work the same way.
  bool Number(const Options& o, const char* key, float& out) {
    auto it = o.find(key);
    if (it == o.end()) return true;
    if (ParseFloat(it->second, out)) return true;
    Error(fmt::format("{} must be a number, got '{}'", key, it->second));
    return false;
  }

  bool Storey(const Options& o, int& out) {
    auto it = o.find("storey");
    if (it == o.end()) return true;
    if (it->second == "0" || it->second == "-1") {
      out = it->second == "0" ? 0 : -1;
      return true;
    }
    Error(fmt::format("storey must be 0 or -1, got '{}'", it->second));
    return false;
  }

  bool Named(const Options& o, const char* key, const std::vector<std::string>& names, std::string& out) {
    auto it = o.find(key);
    if (it == o.end()) return true;
    if (Contains(names, it->second)) {
      out = it->second;
      return true;
    }
    Error(fmt::format("unknown {} '{}' (expected one of {})", key, it->second, Join(names)));
    return false;
  }

  // "on=desk" sets the height first and y= is read after it, so "on=desk y=1.2" ends at 1.2.
  bool Height(const Options& o, float& y) {
    if (auto it = o.find("on"); it != o.end()) {
      if (it->second != "desk") {
        Error(fmt::format("on= takes 'desk', got '{}'", it->second));
        return false;
      }
      y = DESK_TOP;
    }
    return Number(o, "y", y);
  }

  bool ReadRect(const Words& w, Rect& r, Options& options, const std::vector<std::string>& allowed) {
    std::vector<float> n;
    if (!Read(w, 1, 4, n, options, allowed)) return false;
    // Any two opposite corners will do: "area 5 10 -5 0" becomes x -5 to 5 and z 0 to 10. Later
    // code relies on x0 <= x1 and z0 <= z1.
    r = Rect{std::min(n[0], n[2]), std::min(n[1], n[3]), std::max(n[0], n[2]), std::max(n[1], n[3])};
    // The floor plan rounds corners to whole cells, so a corner off the grid would be built
    // somewhere other than where it was written.
    for (float v : n)
      if (!OnGrid(v)) {
        Error(fmt::format("'{}': corners lie on the {} m grid, got {}", w[0], GRID, v));
        return false;
      }
    return true;
  }

  // A point placement: x z from word `first` on, then the options of `allowed`.
  bool ReadPlacement(const Words& w, size_t first, Placement& p, const std::vector<std::string>& allowed) {
    std::vector<float> n;
    Options o;
    if (!Read(w, first, 2, n, o, allowed)) return false;
    p.x = n[0];
    p.z = n[1];
    p.line = line;
    // The chain stops at the first bad option, so one statement reports one fault. Options outside
    // `allowed` were already refused by Read, so looking them up here just keeps their defaults.
    return Number(o, "rot", p.rot) && Storey(o, p.storey) && Height(o, p.y) && Named(o, "pose", PoseNames(), p.pose) &&
           Named(o, "carry", CarryKinds(), p.carry);
  }

  // ---- statements, one function each ----

  void Name(const Words& w) {
    // Words are joined by single spaces, so runs of spaces in the text shrink to one. A later
    // `name` replaces an earlier one.
    if (w.size() < 2) return Error("'name' needs a name");
    L().name.clear();
    for (size_t i = 1; i < w.size(); ++i) L().name += (i > 1 ? " " : "") + w[i];
  }

  // Shorthand for a carpeted area on storey 0, centred on x = 0 and starting at z = 0. It is added
  // to the list like any other area, so `room` and `area` can be combined.
  void Room(const Words& w) {
    float length = 0.0f;
    if (w.size() != 2 || !ParseFloat(w[1], length) || length < 10.0f || length > PLAN_EXTENT || !OnGrid(length))
      return Error(fmt::format("'room' needs one length in metres, from 10 to {}, on the 0.5 m grid", PLAN_EXTENT));
    L().areas.push_back(Area{Rect{-CORRIDOR_WIDTH * 0.5f, 0.0f, CORRIDOR_WIDTH * 0.5f, length}, "carpet", 0, line});
  }

  void AreaStatement(const Words& w) {
    Area a;
    Options o;
    if (!ReadRect(w, a.rect, o, {"floor", "storey"}) || !Storey(o, a.storey) || !Named(o, "floor", FloorStyles(), a.floor))
      return;
    if (a.rect.x1 - a.rect.x0 < 2.0f || a.rect.z1 - a.rect.z0 < 2.0f) return Error("an area is at least 2 m across");
    a.line = line;
    L().areas.push_back(a);
  }

  void SegmentStatement(const Words& w, std::vector<Segment>& into) {
    Segment s;
    Options o;
    if (!ReadRect(w, s.rect, o, {"storey"}) || !Storey(o, s.storey)) return;
    const bool alongX = s.rect.z0 == s.rect.z1, alongZ = s.rect.x0 == s.rect.x1;
    // Both true means a single point, as in "wall 0 4 0 4"; both false means a rectangle, as in
    // "wall 0 4 3 6". Just one of them true is a proper run: "wall 0 4 3 4" goes along x.
    if (alongX == alongZ) return Error(fmt::format("'{}' runs along x or along z and is longer than 0", w[0]));
    s.line = line;
    into.push_back(s);
  }

  void GlassFloor(const Words& w) {
    Area a;
    Options o;
    // No options, not even storey=: a glass floor belongs to storey 0, and Finish requires floor
    // on storey -1 below it.
    if (!ReadRect(w, a.rect, o, {})) return;
    if (a.rect.x1 - a.rect.x0 < 2.0f || a.rect.z1 - a.rect.z0 < 2.0f) return Error("a glass floor is at least 2 m across");
    // A label outside FloorStyles. It does no harm because glassFloors is kept apart from areas,
    // and the floor plan looks up styles for areas only.
    a.floor = "glass";
    a.line = line;
    L().glassFloors.push_back(a);
  }

  void Player(const Words& w) {
    std::vector<float> n;
    Options o;
    if (!Read(w, 1, 2, n, o, {"rot"})) return;
    L().playerX = n[0];
    L().playerZ = n[1];
    if (!Number(o, "rot", L().playerRot)) return;
    sawPlayer = true;
  }

  // Opens an empty pack that takes the `enemy` statements up to the next `pack`. One left empty is
  // reported in Finish.
  void Pack(const Words& w) {
    if (w.size() != 1) return Error("'pack' takes no arguments");
    L().packs.emplace_back();
  }

  void Enemy(const Words& w) {
    if (L().packs.empty()) return Error("'enemy' before the first 'pack'");
    if (w.size() < 2 || !Contains(EnemyKinds(), w[1]))
      return Error(fmt::format("unknown enemy kind '{}' (expected one of {})", w.size() > 1 ? w[1] : "", Join(EnemyKinds())));
    Placement p;
    p.kind = w[1];
    if (!ReadPlacement(w, 2, p, {"pose", "rot", "storey", "carry"})) return;
    // The test is whether an option was given, so even "pose=None" is refused for a Dwarf.
    if (p.kind == "Dwarf" && (!p.pose.empty() || !p.carry.empty()))
      return Error("a Dwarf rides in its cannon: no pose= or carry=");
    if (!p.carry.empty() && (p.kind == "Throw" || p.kind == "Ricochet"))
      return Error(fmt::format("a {} thrower has its hands full: no carry=", p.kind));
    L().packs.back().push_back(p);
  }

  // The kind is the second word, so the coordinates start at word 2. Setting rot here replaces
  // Placement's own default, which enemies keep.
  void Prop(const Words& w, const std::vector<std::string>& kinds, std::vector<Placement>& into) {
    if (w.size() < 2 || !Contains(kinds, w[1]))
      return Error(fmt::format("unknown {} kind '{}' (expected one of {})", w[0], w.size() > 1 ? w[1] : "", Join(kinds)));
    Placement p;
    p.kind = w[1];
    p.rot = 0.0f;
    if (ReadPlacement(w, 2, p, {"on", "y", "rot", "storey"})) into.push_back(p);
  }

  // The statement word doubles as the kind, so the coordinates start at word 1. The kind later
  // names the object in the messages of Finish and CheckBossRoom.
  void Simple(const Words& w, std::vector<Placement>& into, const std::vector<std::string>& allowed) {
    Placement p;
    p.kind = w[0];
    p.rot = 0.0f;
    if (ReadPlacement(w, 1, p, allowed)) into.push_back(p);
  }

  using Handler = std::function<void(Parser&, const Words&)>;
  // Built on first use and shared by all parsers, which is why the handlers take the Parser as an
  // argument and capture nothing.
  static const std::map<std::string, Handler>& Statements() {
    static const std::map<std::string, Handler> table = [] {
      std::map<std::string, Handler> t = {
          {"name", [](Parser& p, const Words& w) { p.Name(w); }},
          {"room", [](Parser& p, const Words& w) { p.Room(w); }},
          {"area", [](Parser& p, const Words& w) { p.AreaStatement(w); }},
          {"wall", [](Parser& p, const Words& w) { p.SegmentStatement(w, p.L().walls); }},
          {"glass", [](Parser& p, const Words& w) { p.SegmentStatement(w, p.L().glass); }},
          {"glassfloor", [](Parser& p, const Words& w) { p.GlassFloor(w); }},
          {"player", [](Parser& p, const Words& w) { p.Player(w); }},
          {"pack", [](Parser& p, const Words& w) { p.Pack(w); }},
          {"enemy", [](Parser& p, const Words& w) { p.Enemy(w); }},
          {"lookdown", [](Parser& p, const Words& w) { p.Simple(w, p.L().lookDowns, {"storey"}); }},
          {"loose", [](Parser& p, const Words& w) { p.Prop(w, LooseKinds(), p.L().loose); }},
          {"shatter", [](Parser& p, const Words& w) { p.Prop(w, ShatterKinds(), p.L().shatter); }},
          {"swingdoor", [](Parser& p, const Words& w) { p.Simple(w, p.L().swingDoors, {"rot", "storey"}); }},
          {"bossroom", [](Parser& p, const Words& w) { ParseBossRoom(w, p.line, p.L(), p.LineErrors()); }},
      };
      // Assignment replaces an existing entry, so a decoration named like one of the statements
      // above would take over that word.
      for (const std::string& d : DecorationKinds())
        t[d] = [](Parser& p, const Words& w) { p.Simple(w, p.L().decorations, {"rot", "storey"}); };
      return t;
    }();
    return table;
  }

  // Needs at least one word. The list in the error comes out in alphabetical order, since the map
  // is sorted by key.
  void Statement(const Words& w) {
    const auto& table = Statements();
    auto it = table.find(w[0]);
    if (it != table.end()) return it->second(*this, w);
    std::vector<std::string> words;
    for (const auto& [k, _] : table) words.push_back(k);
    Error(fmt::format("unknown statement '{}' (expected one of {})", w[0], Join(words)));
  }

  // ---- checks of the whole level ----

  // True when the square of half-size `margin` around (x, z) lies on the floor of `storey`.
  bool OnFloor(int storey, float x, float z, float margin) const {
    // Four corners and the middle. Each point may lie in a different area, so standing across the
    // seam of two adjoining areas is fine. With margin 0.5 at x = 4.8, in an area ending at x = 5,
    // the sample at 5.3 fails.
    const float dx[] = {-margin, margin, -margin, margin, 0.0f};
    const float dz[] = {-margin, -margin, margin, margin, 0.0f};
    for (int i = 0; i < 5; ++i) {
      bool inside = false;
      for (const Area& a : result.level.areas)
        if (a.storey == storey && a.rect.Contains(x + dx[i], z + dz[i])) inside = true;
      if (!inside) return false;
    }
    return true;
  }
  bool OnGlass(float x, float z, float margin) const {
    // Each rectangle is grown by the margin: for glass from x = 0 to 2 and a margin of 0.3, x =
    // 2.2 still counts as on it and 2.4 does not.
    for (const Area& g : result.level.glassFloors)
      if (x > g.rect.x0 - margin && x < g.rect.x1 + margin && z > g.rect.z0 - margin && z < g.rect.z1 + margin) return true;
    return false;
  }

  void CheckPlacement(const Placement& p, const std::string& what, float margin) {
    if (!OnFloor(p.storey, p.x, p.z, margin))
      ErrorAt(p.line, fmt::format("{} at ({}, {}) is not on the floor of storey {}{}", what, p.x, p.z, p.storey,
                                  margin > 0.0f ? fmt::format(" (keeping {} m from its walls)", margin) : ""));
  }

  void Finish() {
    LevelDescription& lv = L();
    line = 0;
    if (lv.areas.empty()) Error("missing floor: 'room LENGTH' or 'area X0 Z0 X1 Z1'");
    if (!sawPlayer) Error("missing 'player X Z'");
    if (lv.packs.empty()) Error("a level needs at least one pack");
    for (size_t i = 0; i < lv.packs.size(); ++i) {
      if (lv.packs[i].empty()) Error(fmt::format("pack {} has no enemies", i + 1));
      // A pack of three with one Dwarf gives one error, at the Dwarf's line.
      for (const Placement& e : lv.packs[i])
        if (e.kind == "Dwarf" && lv.packs[i].size() > 1)
          ErrorAt(e.line, "a Dwarf is the only enemy of its pack: the player stands still for it");
    }
    // Without any floor every placement below would fail too and bury the real fault.
    if (lv.areas.empty()) return;

    // Tests the middle of each cell under the glass, 16 of them for 2 m by 2 m on a 0.5 m grid.
    // The first bad cell leaves Finish altogether, so the checks further down do not run in that
    // case.
    for (const Area& g : lv.glassFloors) {
      for (float x = g.rect.x0 + GRID * 0.5f; x < g.rect.x1; x += GRID)
        for (float z = g.rect.z0 + GRID * 0.5f; z < g.rect.z1; z += GRID) {
          if (!OnFloor(0, x, z, 0.0f))
            return ErrorAt(g.line, fmt::format("the glass floor reaches off storey 0 at ({}, {})", x, z));
          if (!OnFloor(-1, x, z, 0.0f))
            return ErrorAt(g.line, fmt::format("nothing to land on below the glass floor at ({}, {}): storey -1 "
                                               "needs an area there", x, z));
        }
    }
    // The middle of the partition decides; its ends are not tested.
    for (const Segment& s : lv.glass)
      if (!OnFloor(s.storey, (s.rect.x0 + s.rect.x1) * 0.5f, (s.rect.z0 + s.rect.z1) * 0.5f, 0.0f))
        ErrorAt(s.line, "the glass partition does not stand on the floor of its storey");

    // Wrapping the start in a Placement lets it go through the same floor check as the enemies.
    Placement start;
    start.x = lv.playerX;
    start.z = lv.playerZ;
    start.line = 0;
    CheckPlacement(start, "the player", WALL_MARGIN);
    if (OnGlass(start.x, start.z, WALL_MARGIN)) Error("the player starts on a glass floor");
    for (const auto& pack : lv.packs)
      for (const auto& e : pack) {
        CheckPlacement(e, "the enemy", WALL_MARGIN);
        if (e.storey == 0 && OnGlass(e.x, e.z, 0.3f)) ErrorAt(e.line, "an enemy stands on a glass floor");
        // The distance is taken in plan, so enemies below on storey -1 are exempt. With the player
        // at (0, 2), an enemy at (3, 6) is 5 m away and refused.
        if (std::hypot(e.x - lv.playerX, e.z - lv.playerZ) < MIN_START_DISTANCE && e.storey == 0)
          ErrorAt(e.line, fmt::format("enemies stand at least {} m from the player's start", MIN_START_DISTANCE));
      }
    // Margin 0 tests just the point itself, so markers and props may stand close against a wall.
    for (const auto& p : lv.lookDowns) CheckPlacement(p, "the look-down marker", 0.0f);
    for (const auto* list : {&lv.loose, &lv.shatter, &lv.swingDoors, &lv.decorations})
      for (const auto& p : *list) CheckPlacement(p, p.kind, 0.0f);
    CheckBossRoom(lv, LineErrors());
  }
};

}  // namespace

ParseResult ParseLevelDescription(const std::string& text, const std::string& file) {
  Parser parser;
  parser.result.level.file = file;
  std::istringstream in(text);
  std::string raw;
  while (std::getline(in, raw)) {
    // Counted before anything can skip the line, so blank and comment lines count and the numbers
    // match the text file.
    ++parser.line;
    // Error messages quote words of the line, so text that is not UTF-8 is dropped before it can
    // reach them.
    if (!tools::IsUtf8(raw)) {
      parser.Error("not UTF-8 text");
      continue;
    }
    // A '#' starts a comment wherever it stands, even inside a name.
    if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
    std::istringstream words(raw);
    Words w;
    // Splitting on whitespace also removes the carriage return of Windows line ends.
    for (std::string s; words >> s;) w.push_back(s);
    if (!w.empty()) parser.Statement(w);
  }
  parser.Finish();
  // The result is a member of the local parser, so without std::move it would be copied.
  return std::move(parser.result);
}

}  // namespace levelgen
