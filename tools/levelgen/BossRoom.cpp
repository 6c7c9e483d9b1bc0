/*
 * Reads, checks and writes out a level's `bossroom` statement. ParseBossRoom stores the placement
 * in level.bossRoom while the text is still being read. CheckBossRoom compares it with the level's
 * floors, enemies, props and partitions, so it has to run after the last statement. AppendBossRoom
 * then turns it into one prefab object. With level.bossRoom empty, the last two do nothing; faults
 * go to the LineError callback, and the check carries on after each.
 */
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

// The whole word has to be a number: "64m" fails on the text left over, and "inf" and "nan", which
// from_chars accepts, fail on isfinite.
bool Number(const std::string& s, float& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

bool OnFloor(const LevelDescription& level, float x, float z) {
  for (const Area& a : level.areas)
    if (a.storey == 0 && a.rect.Contains(x, z)) return true;
  return false;
}

bool OnGlassFloor(const LevelDescription& level, float x, float z) {
  for (const Area& g : level.glassFloors)
    if (g.rect.Contains(x, z)) return true;
  return false;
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
  if (w.size() < 2 || !Number(w[1], room.z) || std::fabs(room.z) > PLAN_EXTENT)
    return error(line, fmt::format("'bossroom' needs the z of its doorway, within {} m of the origin", PLAN_EXTENT));
  const auto& looks = BossRoomLooks();
  for (size_t i = 2; i < w.size(); ++i) {
    // "look=" is five characters long, hence substr(5). Any other word, an unknown look included,
    // falls through to the error below.
    if (w[i].rfind("look=", 0) == 0 && std::find(looks.begin(), looks.end(), w[i].substr(5)) != looks.end()) {
      room.look = w[i].substr(5);
      continue;
    }
    std::string names;
    for (const auto& l : looks) names += (names.empty() ? "" : ", ") + l;
    return error(line, fmt::format("'bossroom' takes look=LOOK with LOOK one of {}, got '{}'", names, w[i]));
  }
  if (room.look.empty()) return error(line, "'bossroom' needs look=LOOK");
  // Stored only once every word has passed, so a faulty statement leaves the level without a boss
  // room and CheckBossRoom adds no further errors about it.
  level.bossRoom = room;
}

void CheckBossRoom(const LevelDescription& level, const LineError& error) {
  if (!level.bossRoom) return;
  const BossRoomPlacement& room = *level.bossRoom;
  const float half = game::door_layout::ROOM_HALF_WIDTH;
  const float depth = game::door_layout::ROOM_DEPTH;
  const float back = room.z + depth;
  const float h = GRID * 0.5f;  // half a grid cell: samples lie at the cells' middles
  // The room has no walls of its own but the one with the door: the level's outline walls it
  // in, so its floor is the level's and the floor ends at its sides and back.
  bool missing = false, beyond = false, onGlass = false;
  // With a half width of 5 m and a 0.5 m grid, x runs from -4.75 to 4.75 and the probes beyond the
  // sides sit at +-5.25. The flags gather over all samples so that each fault is reported once and
  // not per cell.
  for (float z = room.z + h; z < back; z += GRID) {
    for (float x = -half + h; x < half; x += GRID) {
      missing |= !OnFloor(level, x, z);
      onGlass |= OnGlassFloor(level, x, z);
    }
    beyond |= OnFloor(level, -half - h, z) || OnFloor(level, half + h, z);
  }
  // The row just past the back starts and ends one cell outside the sides, so floor touching only
  // a back corner counts too.
  for (float x = -half - h; x < half + GRID; x += GRID) beyond |= OnFloor(level, x, back + h);
  if (missing)
    error(room.line, fmt::format("the boss room needs floor from x = {} to {} and z = {} to {}: add an area there", -half,
                                 half, room.z, back));
  if (beyond)
    error(room.line, fmt::format("the floor ends at the boss room's sides (x = +-{}) and back (z = {}): its walls are the "
                                 "level's outline",
                                 half, back));
  if (onGlass) error(room.line, "the boss room stands on no glass floor");
  // The door's partition closes the approach exactly: floor right across it, none beside it.
  bool gap = false;
  for (float x = -half + h; x < half; x += GRID) gap |= !OnFloor(level, x, room.z - h);
  if (gap || OnFloor(level, -half - h, room.z - h) || OnFloor(level, half + h, room.z - h))
    error(room.line, fmt::format("the way to the boss room's door is {} m wide where it meets the door (x = {} to {}, z = {})",
                                 2.0f * half, -half, half, room.z));
  // The difference is signed, so a doorway behind the player fails as well. A start at z = 2 needs
  // a doorway at z = 26 or more.
  if (room.z - level.playerZ < CORRIDOR_MIN)
    error(room.line, fmt::format("the doorway of the boss room stands at least {} m beyond the player's start", CORRIDOR_MIN));

  // Nothing of the level's own stands in the room or blocks its door.
  auto inRoom = [&](const Placement& p, const std::string& what) {
    // For a doorway at z = 64, something at z = 63 passes and at z = 63.5 is refused. Only the
    // placement's own point is compared, not its size.
    if (p.storey == 0 && std::fabs(p.x) < half && p.z > room.z - CLEARANCE && p.z < back)
      error(p.line, fmt::format("{} at ({}, {}) stands in the boss room (x = +-{}, z = {} to {})", what, p.x, p.z, half,
                                room.z, back));
  };
  for (const auto& pack : level.packs)
    for (const auto& e : pack) inRoom(e, "the enemy");
  for (const auto* list : {&level.lookDowns, &level.loose, &level.shatter, &level.swingDoors, &level.decorations})
    for (const auto& p : *list) inRoom(p, p.kind);
  // The comparisons are strict, so a partition lying exactly on a side line, x = half, is
  // accepted.
  for (const auto* list : {&level.walls, &level.glass})
    for (const Segment& seg : *list)
      if (seg.storey == 0 && seg.rect.x1 > -half && seg.rect.x0 < half && seg.rect.z1 > room.z - CLEARANCE &&
          seg.rect.z0 < back)
        error(seg.line, "a partition stands in the boss room or before its door");
}

void AppendBossRoom(const LevelDescription& level, nlohmann::ordered_json& objects) {
  if (!level.bossRoom) return;
  const BossRoomPlacement& room = *level.bossRoom;
  nlohmann::ordered_json o;
  o["prefab"] = BossRoomPrefab(room.look);
  o["name"] = "Boss Room";
  // Rounded to centimetres as a double: a float 64.1 widens to 64.09999..., which would otherwise
  // end up in the JSON.
  o["position"] = nlohmann::ordered_json::array({0.0, 0.0, std::round(static_cast<double>(room.z) * 100.0) / 100.0});
  objects.push_back(o);
}

}  // namespace levelgen
