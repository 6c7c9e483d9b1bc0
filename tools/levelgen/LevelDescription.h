#pragma once
// A level as a designer writes it: a short text file, one statement a line, turned into a
// scene file by plimsett-levelgen. Coordinates are metres on the office floor: x across the
// corridor (0 is its middle), z along it (the player starts near 0 and walks towards +z).
//
//   # comment to the end of the line
//   name Reception                        shown in logs and the scene's name
//   room 40                               corridor length in metres (width is ROOM_WIDTH)
//   player 0 2                            start point (x z), facing +z
//   pack                                  starts the next enemy group, met in file order
//   enemy Simple 1.5 14 pose=Phone rot=200
//                                         kind, x, z; idle pose (AnimationType name) and facing
//                                         in degrees about the vertical (default 180: facing
//                                         the player)
//   lookdown 0 22                         a marker where the camera dips to look down
//   desk -3.5 10 rot=90                   decoration: desk chair monitor plant cooler door
//                                         cabinet; static office furniture
//
// Enemy kinds: Simple, DoubleKick, TripleKick, RunToPlayer (Throw, Ricochet, Dwarf are read
// too). Faults are reported with file and line; a file with any fault produces no scene.

#include <optional>
#include <string>
#include <vector>

#include "tools/levelgen/BossRoomPlacement.h"

namespace levelgen {

inline constexpr float ROOM_WIDTH = 10.0f;    // metres, x from -5 to 5
inline constexpr float FLOOR_TILE = 10.0f;    // metres along z per floor piece
inline constexpr float WALL_MARGIN = 0.6f;    // enemies keep this far from the side walls

struct Placement {
  std::string kind;  // enemy kind or decoration kind
  float x = 0.0f;
  float z = 0.0f;
  float rot = 180.0f;    // degrees about +y
  std::string pose;      // enemies: idle pose name; empty = the prefab's own
  int line = 0;
};

struct LevelDescription {
  std::string file;  // as given, for messages
  std::string name;
  float length = 0.0f;
  float playerX = 0.0f;
  float playerZ = 2.0f;
  std::vector<std::vector<Placement>> packs;
  std::vector<Placement> lookDowns;
  std::vector<Placement> decorations;
  std::optional<BossRoomPlacement> bossRoom;  // boss levels (BossRoom.h)
};

struct ParseResult {
  LevelDescription level;
  std::vector<std::string> errors;  // "file:line: message"
  bool ok() const { return errors.empty(); }
};

ParseResult ParseLevelDescription(const std::string& text, const std::string& file);

// Names accepted after `enemy` and as decoration statements.
const std::vector<std::string>& EnemyKinds();
const std::vector<std::string>& DecorationKinds();
const std::vector<std::string>& PoseNames();

}  // namespace levelgen
