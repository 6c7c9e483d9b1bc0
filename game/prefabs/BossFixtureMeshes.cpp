// Meshes of the boss room: the scanner with its lid, the roller press with its rollers, table
// and the boss's flat copy, the giant glove, the double door and the partition it sits in,
// and the furniture that sets each room apart. Registered as "mesh:boss_NAME"; each is in
// its own object's space, origin on the floor unless said otherwise.

#include <cmath>

#include "engine/render/MeshBuilder.h"
#include "engine/render/Primitives.h"
#include "game/prefabs/BossRoomLayout.h"
#include "game/prefabs/OfficeDimensions.h"

namespace game::boss_pieces {

using engine::Color;
using engine::MeshBuilder;
using engine::Vec2;
using engine::Vec3;

namespace {

const Color COPIER = Color::FromHex(0xe4e2dc);
const Color COPIER_DARK = Color::FromHex(0x4b4f57);
const Color GLASS = Color::FromHex(0x2d3f55);
const Color GREEN_LIGHT = Color::FromHex(0x62f5a8);
const Color PRESS = Color::FromHex(0xf0b52b);
const Color PRESS_DARK = Color::FromHex(0x393c43);
const Color STEEL = Color::FromHex(0xaeb4bd);
const Color RUBBER = Color::FromHex(0x2a2b2f);
const Color WARNING = Color::FromHex(0x1c1c1c);
const Color GLOVE = Color::FromHex(0xfafafa);
const Color GLOVE_SHADE = Color::FromHex(0xdad8d4);
const Color CUFF = Color::FromHex(0xd94343);
const Color DOOR = Color::FromHex(0x6b3f2a);
const Color DOOR_PANEL = Color::FromHex(0x7d4b33);
const Color BRASS = Color::FromHex(0xd8b04a);
const Color WALL = Color::FromHex(0xe8e3d8);
const Color TRIM = Color::FromHex(0x6d6a66);
const Color PAPER = Color::FromHex(0xf7f7f2);
const Color STAR = Color::FromHex(0xffd84a);
const Color SUIT = Color::FromHex(0x2e3a56);
const Color SHIRT = Color::FromHex(0xf6f4ef);
const Color TIE = Color::FromHex(0xc3262c);
const Color SKIN = Color::FromHex(0xf0bf98);
const Color TROUSERS = Color::FromHex(0x28304a);
const Color WOOD = Color::FromHex(0x7a4a2c);
const Color WOOD_LIGHT = Color::FromHex(0xa86d43);

// ---- the scanner -------------------------------------------------------------------------

std::shared_ptr<engine::Mesh> Copier() {
  MeshBuilder b;
  const float w = scanner_layout::COPIER_W, h = scanner_layout::COPIER_H, d = scanner_layout::COPIER_D;
  b.SetColor(COPIER);
  b.AddRoundedBox({0, h * 0.5f, 0}, {w, h, d}, 0.04f, 2);
  b.SetColor(COPIER_DARK);
  b.AddBox({0, 0.04f, 0}, {w + 0.02f, 0.08f, d + 0.02f});  // plinth
  for (int i = 0; i < 3; ++i) b.AddBox({0, 0.22f + 0.2f * i, -d * 0.5f - 0.005f}, {w * 0.8f, 0.012f, 0.01f});  // drawers
  b.SetColor(GLASS);
  b.AddBox({0, h + 0.002f, 0}, {w * 0.86f, 0.006f, d * 0.8f});
  // The control panel facing the player, with its screen and buttons.
  b.SetColor(COPIER_DARK);
  b.AddBox({0.32f, h - 0.04f, -d * 0.5f - 0.06f}, {0.34f, 0.06f, 0.14f});
  b.SetColor(Color::FromHex(0x74d1ff));
  b.AddBox({0.26f, h - 0.005f, -d * 0.5f - 0.06f}, {0.12f, 0.01f, 0.08f});
  b.SetColor(Color::FromHex(0x41c96a));
  b.AddSphere({0.43f, h - 0.005f, -d * 0.5f - 0.06f}, 0.025f, 8, 5);
  // Output tray on the left, where the print comes out.
  b.SetColor(COPIER_DARK);
  b.AddBox({-w * 0.5f - 0.2f, 0.72f, -0.05f}, {0.4f, 0.02f, 0.34f});
  b.AddBox({-w * 0.5f - 0.02f, 0.77f, -0.05f}, {0.04f, 0.12f, 0.34f});
  return b.Build("boss_copier");
}

// Hinged on its right edge (the object's origin), lying along -x when closed.
std::shared_ptr<engine::Mesh> CopierLid() {
  MeshBuilder b;
  const float w = scanner_layout::COPIER_W, d = scanner_layout::COPIER_D;
  b.SetColor(COPIER);
  b.AddRoundedBox({-w * 0.5f, 0.035f, 0}, {w, 0.07f, d}, 0.02f, 2);
  b.SetColor(Color::FromHex(0xd2d0c9));
  b.AddBox({-w * 0.5f, -0.002f, 0}, {w * 0.86f, 0.006f, d * 0.8f});  // the pad under it
  b.SetColor(COPIER_DARK);
  b.AddBox({-w + 0.03f, 0.06f, 0}, {0.06f, 0.04f, 0.3f});  // handle
  b.AddCylinder({0, 0.02f, -d * 0.45f}, {0, 0.02f, d * 0.45f}, 0.02f, 10);  // the hinge
  return b.Build("boss_copier_lid");
}

// A bright bar that sweeps under the glass while the copy is made; lies along x.
std::shared_ptr<engine::Mesh> ScanBar() {
  MeshBuilder b;
  b.SetColor(GREEN_LIGHT);
  b.AddBox({0, 0, 0}, {scanner_layout::COPIER_W * 0.84f, 0.01f, 0.06f});
  b.SetColor(Color(0.38f, 0.96f, 0.66f, 1.0f));
  b.AddBox({0, 0.004f, 0}, {scanner_layout::COPIER_W * 0.84f, 0.006f, 0.16f});
  return b.Build("boss_scan_bar");
}

std::shared_ptr<engine::Mesh> Star() {
  MeshBuilder b;
  b.SetColor(STAR);
  const int tips = 5;
  const float outer = 0.07f, inner = 0.03f, half = 0.012f;
  for (float side : {-1.0f, 1.0f}) {
    const uint32_t c = b.AddVertex({0, 0, side * half}, {0, 0, side}, {0.5f, 0.5f});
    std::vector<uint32_t> ring;
    for (int i = 0; i < tips * 2; ++i) {
      const float a = 1.5708f + i * 3.14159f / tips;
      const float r = i % 2 ? inner : outer;
      ring.push_back(b.AddVertex({std::cos(a) * r, std::sin(a) * r, side * half}, {0, 0, side}, {0.5f, 0.5f}));
    }
    for (size_t i = 0; i < ring.size(); ++i) {
      const uint32_t a = ring[i], n = ring[(i + 1) % ring.size()];
      if (side > 0) b.AddTriangle(c, a, n);
      else b.AddTriangle(c, n, a);
    }
  }
  return b.Build("boss_star");
}

std::shared_ptr<engine::Mesh> Paper() {
  MeshBuilder b;
  b.SetColor(PAPER);
  b.AddBox({0, 0.002f, 0}, {0.3f, 0.004f, 0.42f});
  return b.Build("boss_paper");
}

// ---- the press ---------------------------------------------------------------------------

std::shared_ptr<engine::Mesh> PressFrame() {
  MeshBuilder b;
  const Vec3 s{press_layout::HOUSING_W, press_layout::HOUSING_H, press_layout::HOUSING_D};
  const float x0 = -s.x * 0.5f, x1 = s.x * 0.5f;
  b.SetColor(PRESS);
  // Two side columns and a crown, open at both ends where the rollers and the exit are.
  b.AddBox({0, s.y - 0.25f, 0}, {s.x, 0.5f, s.z});
  b.AddBox({0, 0.2f, 0}, {s.x, 0.4f, s.z});
  b.AddBox({0, s.y * 0.5f, s.z * 0.5f - 0.08f}, {s.x, s.y, 0.16f});  // the back wall
  b.SetColor(PRESS_DARK);
  b.AddBox({0, s.y * 0.5f, 0}, {s.x - 0.1f, s.y - 0.9f, s.z - 0.2f});  // the dark inside
  for (float x : {x0 + 0.06f, x1 - 0.06f}) b.AddBox({x, s.y * 0.5f, -s.z * 0.5f + 0.06f}, {0.12f, s.y, 0.12f});
  // Front panel: yellow with a black and yellow warning band and a big red button.
  b.SetColor(PRESS);
  b.AddBox({0, s.y * 0.5f, -s.z * 0.5f + 0.03f}, {s.x - 0.24f, s.y - 0.9f, 0.04f});
  for (int i = 0; i < 7; ++i) {
    b.SetColor(i % 2 ? PRESS : WARNING);
    b.AddBox({x0 + 0.09f + i * (s.x - 0.18f) / 7.0f + (s.x - 0.18f) / 14.0f, 0.3f, -s.z * 0.5f - 0.005f},
             {(s.x - 0.18f) / 7.0f, 0.12f, 0.01f});
  }
  b.SetColor(CUFF);
  b.AddCylinder({0.3f, s.y - 0.7f, -s.z * 0.5f + 0.01f}, {0.3f, s.y - 0.7f, -s.z * 0.5f - 0.05f}, 0.1f, 16);
  b.SetColor(PRESS_DARK);
  b.AddBox({-0.2f, s.y - 0.7f, -s.z * 0.5f + 0.0f}, {0.4f, 0.2f, 0.02f});  // dial plate
  b.SetColor(Color::FromHex(0xff5a3c));
  b.AddBox({-0.2f, s.y - 0.7f, -s.z * 0.5f - 0.012f}, {0.3f, 0.03f, 0.005f});
  return b.Build("boss_press_frame");
}

// A roller along its own x axis (its object is turned so that x points up).
std::shared_ptr<engine::Mesh> Roller() {
  MeshBuilder b;
  const float half = press_layout::ROLLER_LENGTH * 0.5f, r = press_layout::ROLLER_RADIUS;
  b.SetColor(RUBBER);
  b.AddCylinder({-half, 0, 0}, {half, 0, 0}, r, 18);
  b.SetColor(STEEL);
  for (int i = 0; i < 6; ++i) {
    const float a = i * 1.0472f;
    b.AddBox({0, std::cos(a) * r, std::sin(a) * r}, {half * 2.0f - 0.05f, 0.02f, 0.02f});  // grip ribs
  }
  b.AddCylinder({-half - 0.06f, 0, 0}, {-half, 0, 0}, r * 0.5f, 12);
  b.AddCylinder({half, 0, 0}, {half + 0.06f, 0, 0}, r * 0.5f, 12);
  return b.Build("boss_press_roller");
}

// The table the flat copy slides out on: from the press's exit along +z of its object.
std::shared_ptr<engine::Mesh> PressTable() {
  MeshBuilder b;
  const float len = press_layout::TABLE_LENGTH;
  b.SetColor(STEEL);
  b.AddBox({0, 0.06f, len * 0.5f}, {1.0f, 0.04f, len});
  b.SetColor(PRESS_DARK);
  for (float x : {-0.48f, 0.48f}) b.AddBox({x, 0.1f, len * 0.5f}, {0.04f, 0.06f, len});
  for (float z : {0.3f, len - 0.3f})
    for (float x : {-0.4f, 0.4f}) b.AddBox({x, 0.02f, z}, {0.06f, 0.04f, 0.06f});
  return b.Build("boss_press_table");
}

// The boss squashed flat: a cut-out standing on its long edge, facing its object's -x, from
// z = 0 (the back of the head) to z = SLIM_WIDTH.
std::shared_ptr<engine::Mesh> Slim() {
  MeshBuilder b;
  const float w = press_layout::SLIM_WIDTH, t = 0.03f, c = w * 0.5f;
  auto plate = [&](const Color& col, float y0, float y1, float z0, float z1, float dx = 0.0f) {
    b.SetColor(col);
    b.AddRoundedBox({-dx, (y0 + y1) * 0.5f, (z0 + z1) * 0.5f}, {t, y1 - y0, z1 - z0}, 0.014f, 2);
  };
  plate(Color::FromHex(0x17161a), 0.02f, 0.1f, c - 0.36f, c - 0.06f);  // shoes, splayed
  plate(Color::FromHex(0x17161a), 0.02f, 0.1f, c + 0.06f, c + 0.36f);
  plate(TROUSERS, 0.09f, 0.88f, c - 0.3f, c - 0.02f);                   // legs
  plate(TROUSERS, 0.09f, 0.88f, c + 0.02f, c + 0.3f);
  plate(SUIT, 0.82f, 1.42f, c - 0.42f, c + 0.42f);                      // the jacket, squashed wide
  plate(SUIT, 1.12f, 1.36f, 0.0f, c - 0.3f);                           // arms flung out flat
  plate(SUIT, 1.12f, 1.36f, c + 0.3f, w);
  plate(SKIN, 1.15f, 1.33f, -0.02f, 0.1f, 0.002f);                      // hands
  plate(SKIN, 1.15f, 1.33f, w - 0.1f, w + 0.02f, 0.002f);
  plate(SHIRT, 1.1f, 1.42f, c - 0.13f, c + 0.13f, 0.006f);
  plate(TIE, 0.9f, 1.38f, c - 0.045f, c + 0.045f, 0.01f);
  b.SetColor(SKIN);  // the head, a round plate
  b.AddCylinder({-t * 0.5f, 1.64f, c}, {t * 0.5f, 1.64f, c}, 0.27f, 24);
  b.SetColor(Color::FromHex(0x9b968f));
  b.AddCylinder({-t * 0.5f + 0.004f, 1.62f, c - 0.25f}, {t * 0.5f + 0.004f, 1.62f, c - 0.25f}, 0.07f, 12);
  b.AddCylinder({-t * 0.5f + 0.004f, 1.62f, c + 0.25f}, {t * 0.5f + 0.004f, 1.62f, c + 0.25f}, 0.07f, 12);
  return b.Build("boss_slim");
}

// ---- the giant hand ------------------------------------------------------------------------

void Finger(MeshBuilder& b, const Vec3& base, const Vec3& dir, float length, float radius) {
  b.AddCapsule(base, base + glm::normalize(dir) * length, radius, 12, 4);
}

// An open glove, palm towards +z, fingers up (+y); about 0.8 m tall: a hand to slap a boss.
std::shared_ptr<engine::Mesh> GloveOpen() {
  MeshBuilder b;
  b.SetColor(GLOVE);
  b.AddRoundedBox({0, 0, 0}, {0.36f, 0.36f, 0.12f}, 0.06f, 3);
  for (int i = 0; i < 4; ++i) Finger(b, {-0.13f + i * 0.087f, 0.16f, 0}, {(i - 1.5f) * 0.08f, 1, 0}, 0.26f - std::abs(i - 1.5f) * 0.03f, 0.045f);
  Finger(b, {0.17f, -0.02f, 0.02f}, {1, 0.6f, 0.3f}, 0.16f, 0.05f);  // thumb
  b.SetColor(GLOVE_SHADE);
  for (int i = 0; i < 3; ++i) b.AddBox({-0.06f + i * 0.06f, -0.05f, -0.062f}, {0.012f, 0.2f, 0.006f});  // the back's seams
  b.SetColor(CUFF);
  b.AddCylinder({0, -0.16f, 0}, {0, -0.3f, 0}, 0.16f, 18);
  return b.Build("boss_glove_open");
}

// A glove pointing down with its index finger: the hint that says "tap here".
std::shared_ptr<engine::Mesh> GlovePoint() {
  MeshBuilder b;
  b.SetColor(GLOVE);
  b.AddRoundedBox({0, 0.12f, 0}, {0.16f, 0.14f, 0.1f}, 0.045f, 3);
  Finger(b, {-0.035f, 0.06f, 0.01f}, {0, -1, 0}, 0.16f, 0.028f);
  for (int i = 0; i < 3; ++i) b.AddSphere({-0.0f + i * 0.045f, 0.05f, 0.03f}, 0.032f, 10, 6);  // curled fingers
  Finger(b, {0.07f, 0.12f, 0.03f}, {0.6f, -0.4f, 0.5f}, 0.06f, 0.028f);
  b.SetColor(CUFF);
  b.AddCylinder({0, 0.19f, 0}, {0, 0.27f, 0}, 0.08f, 16);
  return b.Build("boss_glove_point");
}

// ---- the door and the partition ------------------------------------------------------------

// One leaf, hinged at its origin, reaching along +x.
std::shared_ptr<engine::Mesh> DoorLeaf() {
  MeshBuilder b;
  const float w = door_layout::LEAF_WIDTH, h = door_layout::DOOR_HEIGHT;
  b.SetColor(DOOR);
  b.AddBox({w * 0.5f, h * 0.5f, 0}, {w, h, 0.07f});
  b.SetColor(DOOR_PANEL);
  for (float y : {h * 0.3f, h * 0.72f})
    for (float side : {-1.0f, 1.0f}) b.AddBox({w * 0.5f, y, side * 0.04f}, {w * 0.7f, h * 0.32f, 0.012f});
  b.SetColor(BRASS);
  for (float side : {-1.0f, 1.0f}) b.AddBox({w - 0.12f, 1.05f, side * 0.06f}, {0.04f, 0.3f, 0.03f});
  return b.Build("boss_door_leaf");
}

// The wall across the room's entrance with the doorway in its middle; a brass plaque above.
std::shared_ptr<engine::Mesh> Partition() {
  MeshBuilder b;
  const float half = door_layout::ROOM_HALF_WIDTH, gap = door_layout::LEAF_WIDTH, h = office::WALL_HEIGHT;
  const float t = office::WALL_THICKNESS, dh = door_layout::DOOR_HEIGHT;
  b.SetColor(WALL);
  for (float s : {-1.0f, 1.0f}) b.AddBox({s * (gap + half) * 0.5f, h * 0.5f, 0}, {half - gap, h, t});
  b.AddBox({0, (h + dh) * 0.5f, 0}, {gap * 2.0f, h - dh, t});
  b.SetColor(TRIM);
  for (float s : {-1.0f, 1.0f}) {
    b.AddBox({s * (gap + half) * 0.5f, 0.06f, 0}, {half - gap, 0.12f, t + 0.04f});
    b.AddBox({s * (gap + 0.05f), dh * 0.5f, 0}, {0.1f, dh, t + 0.06f});  // the door frame
  }
  b.AddBox({0, dh + 0.05f, 0}, {gap * 2.0f + 0.2f, 0.1f, t + 0.06f});
  b.SetColor(BRASS);
  b.AddBox({0, dh + 0.35f, -t * 0.5f - 0.02f}, {0.9f, 0.28f, 0.03f});
  b.SetColor(Color::FromHex(0x3a2a10));
  b.AddBox({0, dh + 0.35f, -t * 0.5f - 0.037f}, {0.7f, 0.06f, 0.005f});
  return b.Build("boss_partition");
}

// ---- what sets the rooms apart ---------------------------------------------------------------

// A carpet covering the room, `color` with a border.
std::shared_ptr<engine::Mesh> Carpet(const Color& field, const Color& border) {
  MeshBuilder b;
  const float w = door_layout::ROOM_HALF_WIDTH * 2.0f - 0.4f, d = door_layout::ROOM_DEPTH - 0.4f;
  b.SetColor(border);
  b.AddBox({0, 0.006f, d * 0.5f}, {w, 0.012f, d});
  b.SetColor(field);
  b.AddBox({0, 0.008f, d * 0.5f}, {w - 0.6f, 0.014f, d - 0.6f});
  return b.Build("boss_carpet");
}

std::shared_ptr<engine::Mesh> Bookshelf() {
  MeshBuilder b;
  b.SetColor(WOOD);
  b.AddBox({0, 1.1f, 0}, {1.6f, 2.2f, 0.4f});
  const Color books[] = {Color::FromHex(0x9c2f2f), Color::FromHex(0x2f5f9c), Color::FromHex(0x3f7f4a),
                         Color::FromHex(0xc9a13a), Color::FromHex(0x5a3b6b)};
  for (int shelf = 0; shelf < 4; ++shelf)
    for (int i = 0; i < 9; ++i) {
      b.SetColor(books[(shelf * 3 + i) % 5]);
      const float hgt = 0.3f + 0.06f * ((i * 7 + shelf) % 3);
      b.AddBox({-0.65f + i * 0.16f, 0.2f + shelf * 0.5f + hgt * 0.5f, 0.19f}, {0.12f, hgt, 0.05f});
    }
  return b.Build("boss_bookshelf");
}

std::shared_ptr<engine::Mesh> ExecutiveDesk() {
  MeshBuilder b;
  b.SetColor(WOOD);
  b.AddRoundedBox({0, 0.74f, 0}, {2.4f, 0.06f, 1.1f}, 0.02f, 2);
  b.AddBox({-0.95f, 0.37f, 0}, {0.45f, 0.72f, 1.0f});
  b.AddBox({0.95f, 0.37f, 0}, {0.45f, 0.72f, 1.0f});
  b.SetColor(WOOD_LIGHT);
  b.AddBox({0, 0.45f, -0.45f}, {1.4f, 0.56f, 0.04f});
  b.SetColor(BRASS);
  b.AddBox({0.6f, 0.8f, -0.2f}, {0.3f, 0.06f, 0.1f});  // the name plate
  b.SetColor(Color::FromHex(0x1f1f22));
  b.AddBox({-0.5f, 0.78f, 0.1f}, {0.36f, 0.02f, 0.26f});  // a leather pad
  return b.Build("boss_executive_desk");
}

// A wall of glass looking out on a city at dusk; stands against a side wall, facing +z of
// its object (lit by nothing: unlit).
std::shared_ptr<engine::Mesh> CityWindow() {
  MeshBuilder b;
  const float w = 4.0f, h = 2.4f, y0 = 0.5f;
  b.SetColor(Color::FromHex(0xf4a261));
  b.AddBox({0, y0 + h * 0.75f, 0}, {w, h * 0.5f, 0.02f});
  b.SetColor(Color::FromHex(0x6d5a8c));
  b.AddBox({0, y0 + h * 0.25f, 0}, {w, h * 0.5f, 0.02f});
  const float towers[][2] = {{-1.7f, 0.9f}, {-1.2f, 1.5f}, {-0.6f, 1.1f}, {0.0f, 1.8f}, {0.6f, 1.3f}, {1.2f, 1.6f}, {1.7f, 1.0f}};
  for (const auto& t : towers) {
    b.SetColor(Color::FromHex(0x2b2440));
    b.AddBox({t[0], y0 + t[1] * 0.5f, 0.02f}, {0.42f, t[1], 0.01f});
    b.SetColor(Color::FromHex(0xffe29a));
    for (float wy = 0.2f; wy < t[1] - 0.1f; wy += 0.25f) b.AddBox({t[0] - 0.08f, y0 + wy, 0.03f}, {0.06f, 0.08f, 0.005f});
  }
  b.SetColor(Color::FromHex(0x3b3d42));
  for (float x = -w * 0.5f; x <= w * 0.5f + 0.01f; x += 1.0f) b.AddBox({x, y0 + h * 0.5f, 0.05f}, {0.06f, h, 0.06f});
  b.AddBox({0, y0, 0.05f}, {w + 0.06f, 0.08f, 0.08f});
  b.AddBox({0, y0 + h, 0.05f}, {w + 0.06f, 0.08f, 0.08f});
  return b.Build("boss_city_window");
}

std::shared_ptr<engine::Mesh> Sofa() {
  MeshBuilder b;
  b.SetColor(Color::FromHex(0x3a2f2a));
  b.AddRoundedBox({0, 0.25f, 0}, {2.0f, 0.5f, 0.9f}, 0.1f, 3);
  b.AddRoundedBox({0, 0.65f, -0.35f}, {2.0f, 0.6f, 0.22f}, 0.1f, 3);
  for (float s : {-1.0f, 1.0f}) b.AddRoundedBox({s * 0.92f, 0.5f, 0}, {0.2f, 0.5f, 0.9f}, 0.08f, 3);
  b.SetColor(Color::FromHex(0x4a3d36));
  for (float s : {-0.48f, 0.48f}) b.AddRoundedBox({s, 0.53f, 0.05f}, {0.9f, 0.12f, 0.7f}, 0.05f, 2);
  return b.Build("boss_sofa");
}

std::shared_ptr<engine::Mesh> TrophyCase() {
  MeshBuilder b;
  b.SetColor(WOOD);
  b.AddBox({0, 0.45f, 0}, {1.2f, 0.9f, 0.45f});
  b.SetColor(Color::FromHex(0xcfe3ea));
  b.AddBox({0, 1.35f, 0}, {1.2f, 0.9f, 0.02f});
  b.SetColor(BRASS);
  for (int i = 0; i < 3; ++i) {
    const float x = -0.4f + i * 0.4f;
    b.AddCylinder({x, 0.9f, 0}, {x, 0.96f, 0}, 0.08f, 12);
    b.AddCylinder({x, 0.96f, 0}, {x, 1.1f, 0}, 0.02f, 8);
    b.AddCone({x, 1.3f, 0}, {x, 1.1f, 0}, 0.1f, 14);
  }
  return b.Build("boss_trophy_case");
}

std::shared_ptr<engine::Mesh> PaperStacks() {
  MeshBuilder b;
  for (int i = 0; i < 5; ++i) {
    b.SetColor(i % 2 ? PAPER : Color::FromHex(0xe9e6da));
    const float x = -0.5f + (i % 3) * 0.5f, z = i < 3 ? 0.0f : 0.5f, hgt = 0.3f + 0.15f * (i % 3);
    b.AddBox({x, hgt * 0.5f, z}, {0.34f, hgt, 0.44f});
  }
  return b.Build("boss_paper_stacks");
}

std::shared_ptr<engine::Mesh> PaperRolls() {
  MeshBuilder b;
  for (int i = 0; i < 3; ++i) {
    b.SetColor(PAPER);
    b.AddCylinder({-0.6f + i * 0.6f, 0.32f, -0.7f}, {-0.6f + i * 0.6f, 0.32f, 0.7f}, 0.3f, 18);
    b.SetColor(Color::FromHex(0x8a7452));
    b.AddCylinder({-0.6f + i * 0.6f, 0.32f, -0.72f}, {-0.6f + i * 0.6f, 0.32f, 0.72f}, 0.08f, 10);
  }
  b.SetColor(WOOD_LIGHT);
  b.AddBox({0, 0.01f, 0}, {1.9f, 0.02f, 1.5f});  // the pallet
  return b.Build("boss_paper_rolls");
}

std::shared_ptr<engine::Mesh> Safe() {
  MeshBuilder b;
  b.SetColor(Color::FromHex(0x4a5560));
  b.AddRoundedBox({0, 0.7f, 0}, {1.0f, 1.4f, 0.8f}, 0.05f, 2);
  b.SetColor(Color::FromHex(0x6b7883));
  b.AddBox({0, 0.7f, 0.405f}, {0.8f, 1.2f, 0.02f});
  b.SetColor(BRASS);
  b.AddCylinder({0.15f, 0.8f, 0.41f}, {0.15f, 0.8f, 0.46f}, 0.1f, 16);
  b.AddBox({-0.2f, 0.7f, 0.43f}, {0.06f, 0.3f, 0.04f});
  b.SetColor(Color::FromHex(0xf2c94c));
  for (int i = 0; i < 3; ++i) b.AddBox({-0.25f + i * 0.25f, 1.47f, 0}, {0.22f, 0.1f, 0.12f});  // gold bars on top
  return b.Build("boss_safe");
}

std::shared_ptr<engine::Mesh> Column() {
  MeshBuilder b;
  b.SetColor(Color::FromHex(0xdcd6c8));
  b.AddBox({0, 0.1f, 0}, {0.6f, 0.2f, 0.6f});
  b.AddCylinder({0, 0.2f, 0}, {0, office::WALL_HEIGHT - 0.2f, 0}, 0.22f, 20);
  b.AddBox({0, office::WALL_HEIGHT - 0.1f, 0}, {0.6f, 0.2f, 0.6f});
  return b.Build("boss_column");
}

std::shared_ptr<engine::Mesh> ServerRack() {
  MeshBuilder b;
  b.SetColor(Color::FromHex(0x24262b));
  b.AddBox({0, 1.0f, 0}, {0.7f, 2.0f, 0.9f});
  for (int i = 0; i < 12; ++i) {
    b.SetColor(Color::FromHex(0x35383f));
    b.AddBox({0, 0.2f + i * 0.14f, 0.455f}, {0.6f, 0.1f, 0.01f});
    b.SetColor(i % 3 ? Color::FromHex(0x4ce38b) : Color::FromHex(0xf4a83b));
    b.AddBox({0.22f, 0.2f + i * 0.14f, 0.462f}, {0.03f, 0.03f, 0.005f});
  }
  return b.Build("boss_server_rack");
}

// A framed portrait of the boss in his younger days: a dark frame around a plain field.
std::shared_ptr<engine::Mesh> PortraitFrame() {
  MeshBuilder b;
  b.SetColor(BRASS);
  b.AddBox({0, 0, 0}, {0.9f, 1.1f, 0.05f});
  b.SetColor(Color::FromHex(0x5c4a3a));
  b.AddBox({0, 0, 0.026f}, {0.74f, 0.94f, 0.01f});
  b.SetColor(SUIT);
  b.AddBox({0, -0.3f, 0.032f}, {0.6f, 0.34f, 0.006f});
  b.SetColor(SKIN);
  b.AddSphere({0, 0.08f, 0.02f}, 0.2f, 14, 10);
  return b.Build("boss_portrait");
}

// Warning stripes on the floor round the press.
std::shared_ptr<engine::Mesh> FloorStripes() {
  MeshBuilder b;
  const float len = 6.0f;
  for (int i = 0; i < 24; ++i) {
    b.SetColor(i % 2 ? PRESS : WARNING);
    b.AddBox({-len * 0.5f + (i + 0.5f) * len / 24.0f, 0.01f, 0}, {len / 24.0f, 0.012f, 0.25f});
  }
  return b.Build("boss_floor_stripes");
}

const bool REGISTERED = [] {
  using engine::MeshLibrary;
  MeshLibrary::Register("boss_copier", Copier);
  MeshLibrary::Register("boss_copier_lid", CopierLid);
  MeshLibrary::Register("boss_scan_bar", ScanBar);
  MeshLibrary::Register("boss_star", Star);
  MeshLibrary::Register("boss_paper", Paper);
  MeshLibrary::Register("boss_press_frame", PressFrame);
  MeshLibrary::Register("boss_press_roller", Roller);
  MeshLibrary::Register("boss_press_table", PressTable);
  MeshLibrary::Register("boss_slim", Slim);
  MeshLibrary::Register("boss_glove_open", GloveOpen);
  MeshLibrary::Register("boss_glove_point", GlovePoint);
  MeshLibrary::Register("boss_door_leaf", DoorLeaf);
  MeshLibrary::Register("boss_partition", Partition);
  MeshLibrary::Register("boss_carpet_red", [] { return Carpet(Color::FromHex(0x8c2230), Color::FromHex(0xc9a13a)); });
  MeshLibrary::Register("boss_carpet_green", [] { return Carpet(Color::FromHex(0x2f5d45), Color::FromHex(0xd8c79a)); });
  MeshLibrary::Register("boss_carpet_night", [] { return Carpet(Color::FromHex(0x242a3d), Color::FromHex(0x8d7bb8)); });
  MeshLibrary::Register("boss_carpet_grey", [] { return Carpet(Color::FromHex(0x5d6470), Color::FromHex(0x3d434d)); });
  MeshLibrary::Register("boss_bookshelf", Bookshelf);
  MeshLibrary::Register("boss_executive_desk", ExecutiveDesk);
  MeshLibrary::Register("boss_city_window", CityWindow);
  MeshLibrary::Register("boss_sofa", Sofa);
  MeshLibrary::Register("boss_trophy_case", TrophyCase);
  MeshLibrary::Register("boss_paper_stacks", PaperStacks);
  MeshLibrary::Register("boss_paper_rolls", PaperRolls);
  MeshLibrary::Register("boss_safe", Safe);
  MeshLibrary::Register("boss_column", Column);
  MeshLibrary::Register("boss_server_rack", ServerRack);
  MeshLibrary::Register("boss_portrait", PortraitFrame);
  MeshLibrary::Register("boss_floor_stripes", FloorStripes);
  return true;
}();

}  // namespace
}  // namespace game::boss_pieces
