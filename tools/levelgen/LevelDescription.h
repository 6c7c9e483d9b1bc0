#pragma once
// A level as a designer writes it: a short text file, one statement a line, turned into a
// scene file by plimsett-levelgen. Coordinates are metres on the office floor plan: x across,
// z ahead (the player starts facing +z); every statement that places something takes x z.
// content/levels/README.md is the designer's guide; the grammar in short:
//
//   # comment to the end of the line
//   name Reception                      shown in logs and the scene's name
//   room 40                             a straight corridor: area -5 0 5 40
//   area X0 Z0 X1 Z1 [floor=carpet|tiles|wood] [storey=0|-1]
//                                       a rectangle of floor; the union of a storey's areas
//                                       is walled all round its outline (corners on the
//                                       0.5 m grid)
//   wall X0 Z0 X1 Z1 [storey=]          an inner partition along x or along z
//   glass X0 Z0 X1 Z1 [storey=]         a partition of breakable glass panes (on the outline
//                                       it replaces the wall)
//   glassfloor X0 Z0 X1 Z1              glass instead of floor on storey 0; the player breaks
//                                       through it onto storey -1, which must lie below
//   player X Z [rot=DEG]                start point; rot about the vertical, 0 = facing +z
//   pack                                starts the next enemy group, met in file order
//   enemy KIND X Z [pose=POSE] [rot=DEG] [storey=] [carry=polisher]
//                                       rot default 180 (facing the player's way back)
//   lookdown X Z [storey=]              a band where the camera dips to look down
//   loose KIND X Z [on=desk|y=H] [rot=] [storey=]
//                                       an office object that flies when struck or kicked
//   shatter KIND X Z [on=desk|y=H] [rot=] [storey=]
//                                       an object that shatters when something hits it
//   swingdoor X Z [rot=] [storey=]      a door leaf that swings open before the player
//   DECORATION X Z [rot=] [storey=]     static furniture (DecorationKinds())
//
// Each statement has its own parsing function (a table in LevelDescription.cpp); a new
// statement is one more entry there and one more emitter in LevelScene.cpp. Faults are
// reported with file and line; a file with any fault produces no scene.

#include <optional>
#include <string>
#include <vector>

#include "tools/levelgen/BossRoomPlacement.h"

namespace levelgen {

inline constexpr float CORRIDOR_WIDTH = 10.0f;  // metres, the width `room` gives
inline constexpr float GRID = 0.5f;             // metres: area and partition corners lie on it
inline constexpr float WALL_MARGIN = 0.6f;      // enemies and the player keep this far from walls
inline constexpr float STOREY_HEIGHT = 3.5f;    // metres from one storey's floor to the next
inline constexpr float DESK_TOP = 0.75f;        // metres: `on=desk`
inline constexpr int LOWEST_STOREY = -1;
// Every coordinate and length lies within this many metres of the origin: the longest level
// is 240 m, and a damaged number must not ask for millions of floor pieces.
inline constexpr float PLAN_EXTENT = 500.0f;

// A rectangle of the floor plan, x0 <= x1 and z0 <= z1 once read.
struct Rect {
  float x0 = 0.0f, z0 = 0.0f, x1 = 0.0f, z1 = 0.0f;
  bool Contains(float x, float z, float margin = 0.0f) const {
    return x >= x0 + margin && x <= x1 - margin && z >= z0 + margin && z <= z1 - margin;
  }
};

struct Area {
  Rect rect;
  std::string floor = "carpet";
  int storey = 0;
  int line = 0;
};

// A straight wall or glass partition from (x0, z0) to (x1, z1), along x or along z.
struct Segment {
  Rect rect;
  int storey = 0;
  int line = 0;
  bool alongX() const { return rect.z0 == rect.z1; }
  float length() const { return alongX() ? rect.x1 - rect.x0 : rect.z1 - rect.z0; }
};

struct Placement {
  std::string kind;  // enemy kind, or the prop / decoration kind
  float x = 0.0f;
  float z = 0.0f;
  float y = 0.0f;        // metres above its storey's floor
  float rot = 180.0f;    // degrees about +y
  std::string pose;      // enemies: idle pose name; empty = the prefab's own
  std::string carry;     // enemies: what they hold ("polisher"), empty = nothing
  int storey = 0;
  int line = 0;
};

struct LevelDescription {
  std::string file;  // as given, for messages
  std::string name;
  float playerX = 0.0f;
  float playerZ = 2.0f;
  float playerRot = 0.0f;
  std::vector<Area> areas;
  std::vector<Segment> walls;
  std::vector<Segment> glass;
  std::vector<Area> glassFloors;
  std::vector<std::vector<Placement>> packs;
  std::vector<Placement> lookDowns;
  std::vector<Placement> loose;       // flying office objects
  std::vector<Placement> shatter;     // objects that break into pieces
  std::vector<Placement> swingDoors;
  std::vector<Placement> decorations;
  std::optional<BossRoomPlacement> bossRoom;  // boss levels (BossRoom.h)
};

struct ParseResult {
  LevelDescription level;
  std::vector<std::string> errors;  // "file:line: message"
  bool ok() const { return errors.empty(); }
};

ParseResult ParseLevelDescription(const std::string& text, const std::string& file);

// Names accepted after `enemy`, `loose`, `shatter`, `carry=`, `floor=`, `pose=`, and as
// decoration statements.
const std::vector<std::string>& EnemyKinds();
const std::vector<std::string>& LooseKinds();
const std::vector<std::string>& ShatterKinds();
const std::vector<std::string>& CarryKinds();
const std::vector<std::string>& FloorStyles();
const std::vector<std::string>& DecorationKinds();
const std::vector<std::string>& PoseNames();

// Height of a storey's floor, metres.
inline float StoreyY(int storey) { return static_cast<float>(storey) * STOREY_HEIGHT; }

}  // namespace levelgen
