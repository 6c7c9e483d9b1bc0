// The six looks of the boss room, each a set of furniture placed in room space (see
// BossRoomLayout.h): along the walls and at the back, clear of the fixtures in the middle
// and of the camera's slide to the left at the end of the press fight.

#include <array>

#include "engine/core/GameObject.h"
#include "game/prefabs/BossPieces.h"
#include "game/prefabs/BossPrefabs.h"
#include "game/prefabs/BossRoomLayout.h"
#include "game/prefabs/OfficeMeshes.h"
#include "game/prefabs/OfficePieces.h"

namespace game {

using engine::GameObject;
using engine::Vec3;

namespace {

// One piece of furniture, placed by its origin in room space, with rotY in degrees. The block is
// given in the piece's own space and turns with it: a SOFA at 90 degrees takes up 0.9 m across the
// room and 2 m along it. Rows that leave it out get zero.
struct Piece {
  const char* mesh;  // registered mesh
  float x, y, z;
  float rotY;
  Vec3 block{0, 0, 0};  // size of the box the thrown boss bounces off; zero for none
};

// Typed in to suit the room, not derived from door_layout: the back wall is at z 16 and the side
// walls are at x -5 and 5, so these lines run 0.25 m and 0.45 m inside them. Change them along
// with the room's size.
constexpr float BACK = 15.75f;  // just in front of the back wall
constexpr float LEFT = -4.55f, RIGHT = 4.55f;

// Width, height and depth of the boxes, in metres, before the piece is turned. They aren't read
// from the meshes, so a mesh that changes size needs its box changed here.
const Vec3 SHELF{1.6f, 2.2f, 0.4f};
const Vec3 DESK{2.4f, 0.8f, 1.1f};
const Vec3 SAFE{1.0f, 1.5f, 0.8f};
const Vec3 CASE{1.2f, 1.8f, 0.45f};
const Vec3 SOFA{2.0f, 0.95f, 0.9f};
const Vec3 RACK{0.7f, 2.0f, 0.9f};
const Vec3 ROLLS{1.9f, 0.65f, 1.5f};
const Vec3 COLUMN{0.5f, 3.2f, 0.5f};
const Vec3 CABINET{0.5f, 1.3f, 0.6f};

// Picks the furniture by exact name. A name that matches no branch falls through to the Vault's
// list without an error, so a look added to BOSS_ROOM_LOOKS needs a branch here too. By the walls,
// 90 turns a piece on the left and -90 one on the right towards the middle; 180 faces the door.
std::vector<Piece> PiecesOf(const std::string& look) {
  if (look == "Executive")
    return {{"mesh:boss_carpet_red", 0, 0, 0.2f, 0},
            {"mesh:boss_bookshelf", -3.2f, 0, BACK - 0.1f, 180, SHELF},
            {"mesh:boss_bookshelf", 3.2f, 0, BACK - 0.1f, 180, SHELF},
            {"mesh:boss_executive_desk", 0, 0, 14.2f, 180, DESK},
            {"mesh:boss_portrait", 0, 2.1f, BACK + 0.1f, 180},
            {"mesh:office_chair", 0, 0, 15.0f, 180},
            {"mesh:office_plant", LEFT, 0, 1.0f, 0},
            {"mesh:office_plant", RIGHT, 0, 1.0f, 0},
            {"mesh:office_plant", LEFT, 0, 15.0f, 0},
            {"mesh:office_plant", RIGHT, 0, 12.0f, 0},
            {"mesh:office_cabinet", LEFT - 0.05f, 0, 11.0f, 90, CABINET},
            {"mesh:boss_sofa", LEFT + 0.4f, 0, 4.0f, 90, SOFA}};
  // The copiers, paper stacks and cooler have no block, so they get neither a collider nor a cut
  // in the navigation mesh. The back cabinets stand 0.6 m apart with boxes 0.5 m wide, which
  // leaves gaps of 0.1 m.
  if (look == "CopyRoom")
    return {{"mesh:boss_carpet_grey", 0, 0, 0.2f, 0},
            {"mesh:boss_copier", RIGHT - 0.1f, 0, 3.0f, -90},
            {"mesh:boss_copier", RIGHT - 0.1f, 0, 5.5f, -90},
            {"mesh:boss_copier", RIGHT - 0.1f, 0, 8.0f, -90},
            {"mesh:boss_paper_stacks", LEFT + 0.5f, 0, 3.0f, 90},
            {"mesh:boss_paper_stacks", LEFT + 0.5f, 0, 13.5f, 90},
            {"mesh:boss_paper_stacks", 3.6f, 0, 14.8f, 0},
            {"mesh:office_cabinet", -3.0f, 0, BACK, 180, CABINET},
            {"mesh:office_cabinet", -2.4f, 0, BACK, 180, CABINET},
            {"mesh:office_cabinet", -1.8f, 0, BACK, 180, CABINET},
            {"mesh:office_cooler", LEFT, 0, 9.0f, 90},
            {"mesh:boss_server_rack", RIGHT - 0.2f, 0, 12.8f, -90, RACK}};
  // The racks stand 0.8 m apart with boxes 0.7 m wide. The rolls on the right are turned by 90
  // degrees, so their box covers x 2.95 to 4.45 and z 3.05 to 4.95.
  if (look == "PrintWorks")
    return {{"mesh:boss_floor_stripes", 0, 0, 1.2f, 0},
            {"mesh:boss_floor_stripes", 0, 0, 15.0f, 0},
            {"mesh:boss_paper_rolls", -3.6f, 0, 3.5f, 0, ROLLS},
            {"mesh:boss_paper_rolls", -3.6f, 0, 14.0f, 0, ROLLS},
            {"mesh:boss_paper_rolls", 3.7f, 0, 4.0f, 90, ROLLS},
            {"mesh:boss_server_rack", 2.3f, 0, BACK - 0.2f, 180, RACK},
            {"mesh:boss_server_rack", 3.1f, 0, BACK - 0.2f, 180, RACK},
            {"mesh:boss_server_rack", 3.9f, 0, BACK - 0.2f, 180, RACK},
            {"mesh:boss_paper_stacks", RIGHT - 0.4f, 0, 9.0f, -90},
            {"mesh:office_cabinet", LEFT, 0, 10.0f, 90, CABINET}};
  if (look == "Boardroom")
    return {{"mesh:boss_carpet_green", 0, 0, 0.2f, 0},
            {"mesh:boss_executive_desk", -3.5f, 0, 3.8f, 90, {1.1f, 0.8f, 2.4f}},
            {"mesh:office_chair", -2.7f, 0, 3.0f, -90},
            {"mesh:office_chair", -2.7f, 0, 4.6f, -90},
            {"mesh:office_chair", -3.5f, 0, 5.4f, 180},
            {"mesh:boss_city_window", RIGHT + 0.3f, 0, 4.0f, -90},
            {"mesh:boss_city_window", RIGHT + 0.3f, 0, 9.0f, -90},
            {"mesh:boss_city_window", RIGHT + 0.3f, 0, 14.0f, -90},
            {"mesh:boss_portrait", -2.5f, 2.1f, BACK + 0.1f, 180},
            {"mesh:boss_trophy_case", 2.0f, 0, BACK - 0.1f, 180, CASE},
            {"mesh:office_plant", LEFT, 0, 15.0f, 0},
            {"mesh:office_plant", LEFT, 0, 10.5f, 0}};
  // The windows on the two sides mirror each other at x -4.85 and 4.85, 0.15 m inside the walls,
  // at the same three depths.
  if (look == "Penthouse")
    return {{"mesh:boss_carpet_night", 0, 0, 0.2f, 0},
            {"mesh:boss_city_window", LEFT - 0.3f, 0, 4.0f, 90},
            {"mesh:boss_city_window", LEFT - 0.3f, 0, 9.0f, 90},
            {"mesh:boss_city_window", LEFT - 0.3f, 0, 14.0f, 90},
            {"mesh:boss_city_window", RIGHT + 0.3f, 0, 4.0f, -90},
            {"mesh:boss_city_window", RIGHT + 0.3f, 0, 9.0f, -90},
            {"mesh:boss_city_window", RIGHT + 0.3f, 0, 14.0f, -90},
            {"mesh:boss_sofa", 0, 0, BACK - 0.6f, 180, SOFA},
            {"mesh:boss_trophy_case", 3.6f, 0, BACK - 0.1f, 180, CASE},
            {"mesh:office_plant", -3.6f, 0, BACK - 0.4f, 0},
            {"mesh:office_plant", RIGHT - 0.2f, 0, 1.0f, 0}};
  // Vault
  return {{"mesh:boss_carpet_grey", 0, 0, 0.2f, 0},
          {"mesh:boss_column", -3.6f, 0, 3.5f, 0, COLUMN},
          {"mesh:boss_column", 3.6f, 0, 3.5f, 0, COLUMN},
          {"mesh:boss_column", -3.6f, 0, 9.5f, 0, COLUMN},
          {"mesh:boss_column", 3.6f, 0, 9.5f, 0, COLUMN},
          {"mesh:boss_column", -3.6f, 0, 14.5f, 0, COLUMN},
          {"mesh:boss_column", 3.6f, 0, 14.5f, 0, COLUMN},
          {"mesh:boss_safe", -2.0f, 0, BACK - 0.3f, 180, SAFE},
          {"mesh:boss_safe", 2.0f, 0, BACK - 0.3f, 180, SAFE},
          {"mesh:boss_portrait", 0, 2.1f, BACK + 0.1f, 180},
          {"mesh:boss_trophy_case", LEFT + 0.1f, 0, 12.0f, 90, CASE}};
}

}  // namespace

// The list is copied from the constant array on the first call and lives until the program ends,
// so callers may keep the reference. Building it inside the function also lets other files call it
// during static initialisation, as the room's registration does.
const std::vector<std::string>& BossRoomLooks() {
  static const std::vector<std::string> looks(std::begin(BOSS_ROOM_LOOKS), std::end(BOSS_ROOM_LOOKS));
  return looks;
}

// Positions are local to `root`, so they are room positions only while `root` sits unturned at the
// room's origin.
void BuildRoomDecor(GameObject& root, const std::string& look) {
  for (const Piece& p : PiecesOf(look)) {
    GameObject* go = GameObject::Create("Piece", root.transform());
    go->transform()->SetLocalPositionAndRotation({p.x, p.y, p.z}, engine::QuatFromEuler({0, p.rotY, 0}));
    const std::string mesh = p.mesh;
    // Flat pieces are known only by "carpet" or "stripes" in the mesh's name, as in
    // "mesh:boss_carpet_red", and cast no shadow. A new floor covering needs one of these words in
    // its name.
    const bool floorCovering = mesh.find("carpet") != std::string::npos || mesh.find("stripes") != std::string::npos;
    boss_pieces::AddPropLook(*go, mesh, !floorCovering);
    // Only x is tested, so a block needs a width above zero to count. Raising the centre by half
    // the height stands the box on the piece's origin: a DESK 0.8 m high is centred at 0.4 and
    // runs from 0 to 0.8.
    if (p.block.x > 0.0f) boss_pieces::AddBlock(*go, p.block, {0, p.block.y * 0.5f, 0});
  }
}

}  // namespace game
