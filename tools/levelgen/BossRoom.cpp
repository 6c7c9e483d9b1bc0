#include "tools/levelgen/BossRoom.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "game/prefabs/BossRoomLayout.h"

namespace levelgen {

namespace {
constexpr float CORRIDOR_MIN = 24.0f;  // metres from the player's start to the doorway
constexpr float CLEARANCE = 1.0f;      // what stands in the corridor keeps this far from the doorway

bool Number(const std::string& s, float& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}
}  // namespace

const std::vector<std::string>& BossRoomLooks() {
  static const std::vector<std::string> looks(std::begin(game::BOSS_ROOM_LOOKS), std::end(game::BOSS_ROOM_LOOKS));
  return looks;
}

std::string BossRoomPrefab(const std::string& look) { return "BossRoom" + look; }

void ParseBossRoom(const std::vector<std::string>& w, int line, LevelDescription& level, const LineError& error) {
  if (level.bossRoom) return error(line, fmt::format("a level has one boss room (the first is on line {})", level.bossRoom->line));
  BossRoomPlacement room;
  room.line = line;
  if (w.size() < 2 || !Number(w[1], room.z)) return error(line, "'bossroom' needs the z of its doorway");
  const auto& looks = BossRoomLooks();
  for (size_t i = 2; i < w.size(); ++i) {
    if (w[i].rfind("look=", 0) == 0 && std::find(looks.begin(), looks.end(), w[i].substr(5)) != looks.end()) {
      room.look = w[i].substr(5);
      continue;
    }
    std::string names;
    for (const auto& l : looks) names += (names.empty() ? "" : ", ") + l;
    return error(line, fmt::format("'bossroom' takes look=LOOK with LOOK one of {}, got '{}'", names, w[i]));
  }
  if (room.look.empty()) return error(line, "'bossroom' needs look=LOOK");
  level.bossRoom = room;
}

void CheckBossRoom(const LevelDescription& level, const LineError& error) {
  if (!level.bossRoom) return;
  const BossRoomPlacement& room = *level.bossRoom;
  const float depth = game::door_layout::ROOM_DEPTH;
  if (std::fabs(level.length - room.z - depth) > 1e-3f)
    error(room.line, fmt::format("the boss room is {} m deep: with its doorway at {} the room must be {} long, not {}", depth,
                                 room.z, room.z + depth, level.length));
  if (std::fmod(level.length, FLOOR_TILE) > 1e-3f)
    error(room.line, fmt::format("a level with a boss room ends on a whole floor piece: its length must be a multiple of {}",
                                 FLOOR_TILE));
  if (room.z - level.playerZ < CORRIDOR_MIN)
    error(room.line, fmt::format("the corridor before the boss room must be at least {} m long", CORRIDOR_MIN));
  auto inCorridor = [&](const Placement& p, const char* what) {
    if (p.z > room.z - CLEARANCE)
      error(p.line, fmt::format("{} at z = {} stands in the boss room (its doorway is at z = {})", what, p.z, room.z));
  };
  for (const auto& pack : level.packs)
    for (const auto& e : pack) inCorridor(e, "the enemy");
  for (const auto& p : level.lookDowns) inCorridor(p, "the look-down marker");
  for (const auto& p : level.decorations) inCorridor(p, p.kind.c_str());
}

void AppendBossRoom(const LevelDescription& level, nlohmann::ordered_json& objects) {
  if (!level.bossRoom) return;
  const BossRoomPlacement& room = *level.bossRoom;
  nlohmann::ordered_json o;
  o["prefab"] = BossRoomPrefab(room.look);
  o["name"] = "Boss Room";
  o["position"] = nlohmann::ordered_json::array({0.0, 0.0, std::round(static_cast<double>(room.z) * 100.0) / 100.0});
  objects.push_back(o);
}

}  // namespace levelgen
