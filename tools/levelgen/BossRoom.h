#pragma once
// The boss room in level descriptions:
//
//   bossroom 64 look=Executive
//
// puts the boss room's doorway across the level at z = 64, from x = -5 to 5, facing back down
// the level; the room is the floor from there to z = 64 + ROOM_DEPTH, 10 m wide, where the
// level's floor ends (its outline walls the room in), and the way to the door is as wide as
// the door's partition. Enemies, partitions and props stay out of it. Looks: Executive,
// CopyRoom, PrintWorks, Boardroom, Penthouse, Vault.

#include <functional>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "tools/levelgen/LevelDescription.h"

namespace levelgen {

using LineError = std::function<void(int line, const std::string& message)>;

// `words` is the statement ("bossroom" first).
void ParseBossRoom(const std::vector<std::string>& words, int line, LevelDescription& level, const LineError& error);
// Checks the room against the rest of the level once it is read.
void CheckBossRoom(const LevelDescription& level, const LineError& error);
// The room's prefab instance, when the level has one.
void AppendBossRoom(const LevelDescription& level, nlohmann::ordered_json& objects);

const std::vector<std::string>& BossRoomLooks();
std::string BossRoomPrefab(const std::string& look);

}  // namespace levelgen
