#pragma once
// The office building as a designer writes it: a short text file, one statement a line,
// turned into the office scene (build index 1) by plimsett-officegen. Coordinates are metres
// on the floor: x across the building, z away from the entrance (the camera looks towards +z).
//
//   # comment to the end of the line
//   name Plimsett Tower                    the scene's name
//   avatar 0 3                             the avatar's start (x z), facing +z
//   camera 13 -9.5 fov=60                  camera height and z offset from the avatar
//   exit 0 0                               the doors out, in the south wall
//   chest 6.5 4                            the reward chest, shown at the start of a visit
//   sun 50 -35                             the light's pitch and yaw, degrees
//   floor lobby -12 0 12 8                 floor tiles of a style over x0 z0 x1 z1 (4 m steps)
//   wall -12 0 -12 52 [low]                a straight wall from x0 z0 to x1 z1 (along x or z)
//   decor Plant 10.5 7 [rot=90]            any prefab of the game at x z
//   sign "OPEN OFFICE" 0 8.2               a floating label
//   zone desks                             the places that follow belong to zone `desks`
//   zone -                                 ... and these to none
//   section reward=150                     the next section; the reward chest's bucks
//   place 00 TyperDesk -4 11.5 price=50 profit=80 time=4800 money=2x4x5 [rot=0] [serves=desks]
//                                          the place's id (section then index), kind, x, z;
//                                          price, what a full money stack pays, the seconds
//                                          it takes to fill, the stack's size (x by z by
//                                          layers); a printer room serves a zone
//
// Faults are reported with file and line; a file with any fault produces no scene.

#include <string>
#include <vector>

namespace officegen {

inline constexpr float FLOOR_TILE = 4.0f;  // metres
// Every position lies within this many metres of the origin (the building is 52 m deep): a
// damaged number must not ask for millions of floor tiles.
inline constexpr float PLAN_EXTENT = 500.0f;

struct Point {
  float x = 0.0f, z = 0.0f;
};

struct PlaceSetup {
  std::string id;    // "00", "12"...
  std::string kind;  // "TyperDesk" -> prefab "Meta/TyperDesk"
  Point at;
  float rot = 0.0f;
  int price = 0, profit = 0, time = 0;
  int moneyX = 2, moneyZ = 5, moneyY = 8;  // bills across, rows, layers
  std::string zone;    // "" = none
  std::string serves;  // printer rooms: the zone whose drop points the runner serves
  int line = 0;
};

struct SectionEntry {
  int reward = 1000;
  std::vector<PlaceSetup> places;
};

struct FloorEntry {
  std::string style;
  Point from, to;
};

struct WallEntry {
  Point from, to;
  bool low = false;
};

struct DecorEntry {
  std::string prefab;
  Point at;
  float rot = 0.0f;
};

struct SignEntry {
  std::string text;
  Point at;
};

struct OfficeDescription {
  std::string file;
  std::string name = "Office";
  Point avatar{0, 3};
  float cameraHeight = 13.0f, cameraBack = -9.5f, fov = 60.0f;
  Point exit{0, 0};
  Point chest{6, 4};
  bool hasChest = false;
  float sunPitch = 50.0f, sunYaw = -35.0f;
  std::vector<FloorEntry> floors;
  std::vector<WallEntry> walls;
  std::vector<DecorEntry> decor;
  std::vector<SignEntry> signs;
  std::vector<SectionEntry> sections;
};

struct ParseResult {
  OfficeDescription office;
  std::vector<std::string> errors;  // "file:line: message"
  bool ok() const { return errors.empty(); }
};

ParseResult ParseOfficeDescription(const std::string& text, const std::string& file);

// Place kinds (prefabs "Meta/KIND") and floor styles ("Meta/FloorSTYLE").
const std::vector<std::string>& PlaceKinds();
const std::vector<std::string>& FloorStyles();

}  // namespace officegen
