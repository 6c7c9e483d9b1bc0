#include "tools/levelgen/LevelDescription.h"

#include "tools/levelgen/BossRoom.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

namespace levelgen {

const std::vector<std::string>& EnemyKinds() {
  static const std::vector<std::string> k = {"Simple", "Throw", "Ricochet", "DoubleKick",
                                             "TripleKick", "RunToPlayer", "Dwarf"};
  return k;
}

const std::vector<std::string>& DecorationKinds() {
  static const std::vector<std::string> k = {"desk", "chair", "monitor", "plant", "cooler", "door", "cabinet"};
  return k;
}

const std::vector<std::string>& PoseNames() {
  static const std::vector<std::string> k = {"None", "Simple", "Phone", "Sit", "TalkArmsBlows", "TalkSimple",
                                             "DrinkWater", "ArmStretching", "Patting", "ShoulderRubbing",
                                             "SwordSlash"};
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

bool ParseFloat(const std::string& s, float& out) {
  const char* b = s.data();
  const char* e = b + s.size();
  auto [p, ec] = std::from_chars(b, e, out);
  return ec == std::errc() && p == e && std::isfinite(out);
}

struct Parser {
  ParseResult result;
  int line = 0;
  bool sawRoom = false;
  bool sawPlayer = false;

  void Error(const std::string& message) { ErrorAt(line, message); }
  void ErrorAt(int at, const std::string& message) {
    result.errors.push_back(fmt::format("{}:{}: {}", result.level.file, at, message));
  }

  // x z [key=value ...] after the statement word.
  bool ReadPlacement(const std::vector<std::string>& words, size_t first, Placement& p, bool allowPose) {
    if (words.size() < first + 2) {
      Error(fmt::format("'{}' needs x and z", words[0]));
      return false;
    }
    if (!ParseFloat(words[first], p.x) || !ParseFloat(words[first + 1], p.z)) {
      Error(fmt::format("'{}': x and z must be numbers, got '{}' '{}'", words[0], words[first], words[first + 1]));
      return false;
    }
    p.line = line;
    for (size_t i = first + 2; i < words.size(); ++i) {
      const auto eq = words[i].find('=');
      const std::string key = eq == std::string::npos ? words[i] : words[i].substr(0, eq);
      const std::string value = eq == std::string::npos ? "" : words[i].substr(eq + 1);
      if (key == "rot") {
        if (!ParseFloat(value, p.rot)) {
          Error(fmt::format("rot must be a number of degrees, got '{}'", value));
          return false;
        }
      } else if (key == "pose" && allowPose) {
        if (!Contains(PoseNames(), value)) {
          Error(fmt::format("unknown pose '{}' (expected one of {})", value, Join(PoseNames())));
          return false;
        }
        p.pose = value;
      } else {
        Error(fmt::format("unknown option '{}' for '{}'", words[i], words[0]));
        return false;
      }
    }
    return true;
  }

  void CheckInside(const Placement& p, const char* what, float margin) {
    const float half = ROOM_WIDTH * 0.5f - margin;
    if (std::fabs(p.x) > half || p.z < 0.0f || p.z > result.level.length)
      Error(fmt::format("{} at ({}, {}) is outside the room (x within +-{}, z within 0..{})", what, p.x, p.z, half,
                        result.level.length));
  }

  void Statement(const std::vector<std::string>& w) {
    const std::string& word = w[0];
    LevelDescription& L = result.level;
    if (word == "name") {
      if (w.size() < 2) return Error("'name' needs a name");
      L.name.clear();
      for (size_t i = 1; i < w.size(); ++i) L.name += (i > 1 ? " " : "") + w[i];
    } else if (word == "room") {
      if (w.size() != 2 || !ParseFloat(w[1], L.length) || L.length < FLOOR_TILE)
        return Error(fmt::format("'room' needs one length in metres, at least {}", FLOOR_TILE));
      sawRoom = true;
    } else if (word == "player") {
      if (w.size() != 3 || !ParseFloat(w[1], L.playerX) || !ParseFloat(w[2], L.playerZ))
        return Error("'player' needs x and z");
      sawPlayer = true;
    } else if (word == "pack") {
      if (w.size() != 1) return Error("'pack' takes no arguments");
      L.packs.emplace_back();
    } else if (word == "enemy") {
      if (L.packs.empty()) return Error("'enemy' before the first 'pack'");
      if (w.size() < 2 || !Contains(EnemyKinds(), w[1]))
        return Error(fmt::format("unknown enemy kind '{}' (expected one of {})", w.size() > 1 ? w[1] : "",
                                 Join(EnemyKinds())));
      Placement p;
      p.kind = w[1];
      if (ReadPlacement(w, 2, p, true)) L.packs.back().push_back(p);
    } else if (word == "lookdown") {
      Placement p;
      p.kind = word;
      if (ReadPlacement(w, 1, p, false)) L.lookDowns.push_back(p);
    } else if (word == "bossroom") {
      ParseBossRoom(w, line, L, [this](int at, const std::string& m) { ErrorAt(at, m); });
    } else if (Contains(DecorationKinds(), word)) {
      Placement p;
      p.kind = word;
      p.rot = 0.0f;
      if (ReadPlacement(w, 1, p, false)) L.decorations.push_back(p);
    } else {
      Error(fmt::format("unknown statement '{}' (expected name, room, player, pack, enemy, lookdown, or one of {})",
                        word, Join(DecorationKinds())));
    }
  }

  void Finish() {
    LevelDescription& L = result.level;
    line = 0;
    if (!sawRoom) Error("missing 'room LENGTH'");
    if (!sawPlayer) Error("missing 'player X Z'");
    if (L.packs.empty()) Error("a level needs at least one pack");
    for (size_t i = 0; i < L.packs.size(); ++i)
      if (L.packs[i].empty()) Error(fmt::format("pack {} has no enemies", i + 1));
    if (!sawRoom) return;
    Placement start;
    start.x = L.playerX;
    start.z = L.playerZ;
    CheckInside(start, "the player", WALL_MARGIN);
    for (const auto& pack : L.packs)
      for (const auto& e : pack) {
        line = e.line;
        CheckInside(e, "the enemy", WALL_MARGIN);
        if (e.z <= L.playerZ) Error("enemies stand ahead of the player's start (larger z)");
      }
    for (const auto& p : L.lookDowns) {
      line = p.line;
      CheckInside(p, "the look-down marker", 0.0f);
    }
    for (const auto& p : L.decorations) {
      line = p.line;
      CheckInside(p, p.kind.c_str(), 0.0f);
    }
    CheckBossRoom(L, [this](int at, const std::string& m) { ErrorAt(at, m); });
  }
};

}  // namespace

ParseResult ParseLevelDescription(const std::string& text, const std::string& file) {
  Parser parser;
  parser.result.level.file = file;
  std::istringstream in(text);
  std::string raw;
  while (std::getline(in, raw)) {
    ++parser.line;
    if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
    std::istringstream words(raw);
    std::vector<std::string> w;
    for (std::string s; words >> s;) w.push_back(s);
    if (!w.empty()) parser.Statement(w);
  }
  parser.Finish();
  return std::move(parser.result);
}

}  // namespace levelgen
