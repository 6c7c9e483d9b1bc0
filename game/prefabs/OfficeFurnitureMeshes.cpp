// More of the office's meshes: the floor styles of corridors and meeting rooms, and the
// furniture of open-plan rooms and meeting rooms. Registered as "mesh:office_NAME"; each
// faces +z with its origin on the floor.

#include <cmath>

#include "engine/render/MeshBuilder.h"
#include "engine/render/Primitives.h"
#include "game/prefabs/OfficeDimensions.h"
#include "game/prefabs/OfficePalette.h"

namespace game::office {
namespace {

using engine::Color;
using engine::MeshBuilder;

using palette::DARK;
using palette::METAL;

// Corridor tiles: 1.25 m squares of two close greys with dark joints between them.
std::shared_ptr<engine::Mesh> FloorTiles() {
  // The tiles and the slab beneath them are separate solids: the slab has no gaps, so the joints
  // never open onto nothing.
  MeshBuilder b;
  const float tile = 1.25f, joint = 0.02f;
  for (int i = 0; i < 8; ++i)
    for (int j = 0; j < 8; ++j) {
      b.SetColor((i + j) % 2 ? Color::FromHex(0xc9c6bf) : Color::FromHex(0xbfbcb4));
      // Eight squares of 1.25 m fill the 10 m piece, with centres from -4.375 to 4.375. Each box
      // is 2 cm short of its square, which opens the joints, and its top lies at y = 0.
      b.AddBox({-4.375f + i * tile, -FLOOR_THICKNESS * 0.5f, -4.375f + j * tile},
               {tile - joint, FLOOR_THICKNESS, tile - joint});
    }
  b.SetColor(Color::FromHex(0x8d8a84));
  // Lowered by 5 mm, so its top at y = -0.005 shows only through the joints; level with the tiles
  // it would flicker against them.
  b.AddBox({0, -FLOOR_THICKNESS * 0.5f - 0.005f, 0}, {FLOOR_TILE, FLOOR_THICKNESS, FLOOR_TILE});
  return b.Build("office_floor_tiles");
}

// Meeting-room parquet: planks along x in three shades.
std::shared_ptr<engine::Mesh> FloorWood() {
  MeshBuilder b;
  const Color shades[] = {Color::FromHex(0x9a6b43), Color::FromHex(0xa8774c), Color::FromHex(0x8f6340)};
  const int rows = 20;
  const float w = FLOOR_TILE / rows;
  for (int r = 0; r < rows; ++r) {
    const float z = -FLOOR_TILE * 0.5f + (r + 0.5f) * w;
    // Staggered joints: every other row starts half a plank along.
    const float offset = (r % 2) ? 1.25f : 0.0f;
    // Planks are 2.5 m long. Starting at p = -1 fills the gap the stagger leaves at the left edge:
    // in odd rows that plank is cut to -5 .. -3.75 and the one at p = 3 to 3.75 .. 5, so nothing
    // sticks out of the floor piece.
    for (int p = -1; p < 4; ++p) {
      const float x0 = std::max(-5.0f, -5.0f + offset + p * 2.5f);
      const float x1 = std::min(5.0f, -5.0f + offset + (p + 1) * 2.5f);
      // In even rows p = -1 is clamped to zero width; it is dropped here and four whole planks
      // remain.
      if (x1 - x0 < 0.05f) continue;
      b.SetColor(shades[(r * 3 + p + 3) % 3]);
      b.AddBox({(x0 + x1) * 0.5f, -FLOOR_THICKNESS * 0.5f, z}, {x1 - x0 - 0.01f, FLOOR_THICKNESS, w - 0.01f});
    }
  }
  return b.Build("office_floor_wood");
}

// The top's upper face is at DESK_HEIGHT and the legs end at its underside, 0.69 m. BuildTable's
// collider repeats the 2.4 by 1.1 m footprint, so change both together.
std::shared_ptr<engine::Mesh> Table() {
  MeshBuilder b;
  b.SetColor(Color::FromHex(0x5b3c28));
  b.AddRoundedBox({0, DESK_HEIGHT - 0.03f, 0}, {2.4f, 0.06f, 1.1f}, 0.03f, 2);
  b.SetColor(METAL);
  for (float x : {-0.8f, 0.8f}) {
    b.AddBox({x, (DESK_HEIGHT - 0.06f) * 0.5f, 0}, {0.1f, DESK_HEIGHT - 0.06f, 0.1f});
    b.AddBox({x, 0.02f, 0}, {0.12f, 0.04f, 0.8f});
  }
  return b.Build("office_table");
}

std::shared_ptr<engine::Mesh> Whiteboard() {
  MeshBuilder b;
  b.SetColor(METAL);
  for (float x : {-0.78f, 0.78f}) {
    b.AddBox({x, 0.95f, 0}, {0.04f, 1.9f, 0.04f});
    b.AddBox({x, 0.02f, 0}, {0.06f, 0.04f, 0.5f});
  }
  b.AddBox({0, 1.4f, 0}, {1.64f, 1.04f, 0.04f});
  b.SetColor(Color::FromHex(0xf7f7f4));
  // Front faces step outwards so that none share a plane: frame at z = 0.02, white surface at
  // 0.0235, pen strokes at 0.0265.
  b.AddBox({0, 1.4f, 0.021f}, {1.56f, 0.96f, 0.005f});
  // Scribbles of a meeting that went long.
  b.SetColor(Color::FromHex(0x2a5fb8));
  b.AddBox({-0.3f, 1.6f, 0.025f}, {0.7f, 0.025f, 0.003f});
  b.AddBox({-0.2f, 1.45f, 0.025f}, {0.5f, 0.025f, 0.003f});
  b.SetColor(Color::FromHex(0xc8342c));
  b.AddBox({0.35f, 1.25f, 0.025f}, {0.4f, 0.3f, 0.003f});
  return b.Build("office_whiteboard");
}

std::shared_ptr<engine::Mesh> Pillar() {
  MeshBuilder b;
  b.SetColor(Color::FromHex(0xd8d4cb));
  b.AddBox({0, WALL_HEIGHT * 0.5f, 0}, {0.6f, WALL_HEIGHT, 0.6f});
  b.SetColor(Color::FromHex(0x6d6a66));
  // The base stands 2 cm proud of the column on each side; BuildPillar's collider takes this wider
  // 0.64 m.
  b.AddBox({0, 0.06f, 0}, {0.64f, 0.12f, 0.64f});
  return b.Build("office_pillar");
}

std::shared_ptr<engine::Mesh> Copier() {
  MeshBuilder b;
  b.SetColor(Color::FromHex(0xdcdcd8));
  b.AddRoundedBox({0, 0.5f, 0}, {0.7f, 1.0f, 0.6f}, 0.03f, 2);
  b.SetColor(Color::FromHex(0xb5b5b0));
  b.AddBox({0, 1.03f, -0.02f}, {0.66f, 0.06f, 0.52f});
  b.SetColor(DARK);
  b.AddBox({0.2f, 1.0f, 0.29f}, {0.22f, 0.08f, 0.04f});
  b.SetColor(Color::FromHex(0x3d7fd9));
  b.AddBox({0.2f, 1.01f, 0.31f}, {0.12f, 0.04f, 0.01f});
  for (int i = 0; i < 3; ++i) {
    b.SetColor(Color::FromHex(0xa9a9a4));
    b.AddBox({0, 0.18f + i * 0.2f, 0.305f}, {0.6f, 0.02f, 0.01f});
  }
  return b.Build("office_copier");
}

std::shared_ptr<engine::Mesh> Sofa() {
  MeshBuilder b;
  const Color fabric = Color::FromHex(0x5b7a68);
  b.SetColor(fabric);
  b.AddRoundedBox({0, 0.25f, 0.05f}, {1.8f, 0.3f, 0.75f}, 0.06f, 2);
  b.AddRoundedBox({0, 0.6f, -0.3f}, {1.8f, 0.5f, 0.2f}, 0.06f, 2);
  for (float x : {-0.85f, 0.85f}) b.AddRoundedBox({x, 0.45f, 0.0f}, {0.2f, 0.45f, 0.8f}, 0.06f, 2);
  b.SetColor(Color::FromHex(0x6c8d7a));
  // The cushions sink 1 cm into the base and 7 cm into the arms, so no seam opens there; a 4 cm
  // gap parts the two.
  for (float x : {-0.42f, 0.42f}) b.AddRoundedBox({x, 0.44f, 0.08f}, {0.8f, 0.1f, 0.6f}, 0.04f, 2);
  b.SetColor(DARK);
  for (float x : {-0.8f, 0.8f})
    for (float z : {-0.3f, 0.35f}) b.AddBox({x, 0.05f, z}, {0.06f, 0.1f, 0.06f});
  return b.Build("office_sofa");
}

// A door leaf on its own (centred on its width) and the frame it swings in.
std::shared_ptr<engine::Mesh> DoorLeaf() {
  MeshBuilder b;
  b.SetColor(Color::FromHex(0x8a6a48));
  // 1.06 m wide for the 1.1 m between the frame's posts, which leaves 2 cm at each side.
  // BuildSwingDoor shifts the leaf half a width from its hinge, so the origin has to stay
  // mid-width.
  b.AddBox({0, 1.05f, 0}, {1.06f, 2.1f, 0.05f});
  b.SetColor(Color::FromHex(0xe0c060));
  for (float z : {-0.04f, 0.04f}) b.AddSphere({0.4f, 1.0f, z}, 0.035f, 8, 6);
  return b.Build("office_door_leaf");
}

std::shared_ptr<engine::Mesh> DoorFrame() {
  MeshBuilder b;
  b.SetColor(Color::FromHex(0xcfcfcf));
  // The frame is 0.22 m deep against a 0.2 m wall, so it shows 1 cm on both faces.
  b.AddBox({-0.6f, 1.1f, 0}, {0.1f, 2.2f, 0.22f});
  b.AddBox({0.6f, 1.1f, 0}, {0.1f, 2.2f, 0.22f});
  b.AddBox({0, 2.15f, 0}, {1.3f, 0.1f, 0.22f});
  // The wall above the doorway, up to the ceiling.
  b.SetColor(palette::WALL);
  // Spans 2.2 m to 3.2 m: height 1 m, centre 2.7 m.
  b.AddBox({0, (2.2f + WALL_HEIGHT) * 0.5f, 0}, {1.3f, WALL_HEIGHT - 2.2f, WALL_THICKNESS});
  return b.Build("office_door_frame");
}

// Runs during static initialisation. The names must match those the prefabs pass to AddLook, so a
// rename has to be made in both places.
const bool REGISTERED = [] {
  engine::MeshLibrary::Register("office_door_leaf", DoorLeaf);
  engine::MeshLibrary::Register("office_door_frame", DoorFrame);
  engine::MeshLibrary::Register("office_floor_tiles", FloorTiles);
  engine::MeshLibrary::Register("office_floor_wood", FloorWood);
  engine::MeshLibrary::Register("office_table", Table);
  engine::MeshLibrary::Register("office_whiteboard", Whiteboard);
  engine::MeshLibrary::Register("office_pillar", Pillar);
  engine::MeshLibrary::Register("office_copier", Copier);
  engine::MeshLibrary::Register("office_sofa", Sofa);
  return true;
}();

}  // namespace
}  // namespace game::office
