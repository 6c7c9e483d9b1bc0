/*
 * Models office props, thrown objects, glass and enemy gear from boxes, cylinders and spheres, and
 * gives sizes, masses and collider radii for some of them. Each mesh function fills a MeshBuilder
 * through Once and keeps the result in a function-local static, so the first call does the work
 * and later calls share the mesh. The arrays are indexed by enum value, so their order must follow
 * the enums in the header. Breakable things also have a list of small boxes with position and yaw,
 * in the coordinates of the whole mesh, so both must change together.
 */
#include "game/prefabs/StaffShapes.h"

#include <array>
#include <cmath>

#include "engine/render/MeshBuilder.h"
#include "game/prefabs/OfficePalette.h"

namespace game::staff {

using engine::Color;
using engine::MeshBuilder;
using engine::Vec3;

namespace {

constexpr float PI = 3.14159265f;
using office::palette::DARK;
using office::palette::METAL;
const Color PAPER = Color::FromHex(0xf4f2ea);
const Color MUG = Color::FromHex(0xe8e2d4);
const Color VASE = Color::FromHex(0x3c6fb0);
const Color POT = Color::FromHex(0xc96f44);
const Color GLASS = Color(0.85f, 0.95f, 1.0f, 1.0f);

// Builds once per call site: `make` fills the builder.
template <class F>
std::shared_ptr<engine::Mesh> Once(const char* name, F make) {
  // Nothing is cached here: each call fills a new builder and returns a new mesh. Sharing comes
  // from the callers, which store the result in a function-local static.
  MeshBuilder b;
  make(b);
  return b.Build(name);
}

std::shared_ptr<engine::Mesh> Chunk(const char* name, const Vec3& size, const Color& c) {
  // Capturing by reference works because Once runs the lambda before it returns.
  return Once(name, [&](MeshBuilder& b) {
    b.SetColor(c);
    b.AddBox({0, 0, 0}, size);
  });
}

}  // namespace

// ---- loose office objects ----

std::shared_ptr<engine::Mesh> LooseMesh(Loose kind) {
  // All seven meshes are built on the first call, whichever kind is asked for. A new kind needs an
  // entry at the same index here, in LooseSize and in LooseMass.
  static const std::array<std::shared_ptr<engine::Mesh>, 7> meshes = {
      Once("staff_papers", [](MeshBuilder& b) {
        for (int i = 0; i < 5; ++i) {
          b.SetColor(i % 2 ? PAPER : Color::FromHex(0xe9e6dc));
          // Sheets 0.01 thick lie 0.011 apart, so a 0.001 gap keeps their faces from coinciding.
          // The fifth (i = 4) is centred at y 0.05 and ends at 0.055, within the 0.06 height in
          // LooseSize.
          b.AddBox({0.006f * (i % 3) - 0.006f, 0.006f + i * 0.011f, 0.004f * (i % 2)}, {0.3f, 0.01f, 0.21f});
        }
      }),
      Once("staff_stapler", [](MeshBuilder& b) {
        b.SetColor(DARK);
        b.AddRoundedBox({0, 0.012f, 0}, {0.05f, 0.024f, 0.17f}, 0.008f, 2);
        b.SetColor(Color::FromHex(0xc8342c));
        b.AddRoundedBox({0, 0.038f, -0.005f}, {0.045f, 0.026f, 0.16f}, 0.01f, 2);
      }),
      Once("staff_mug", [](MeshBuilder& b) {
        b.SetColor(MUG);
        b.AddCylinder({0, 0, 0}, {0, 0.1f, 0}, 0.045f, 14);
        b.AddBox({0.055f, 0.05f, 0}, {0.02f, 0.06f, 0.015f});
        b.SetColor(Color::FromHex(0x4a2c1a));
        b.AddCylinder({0, 0.092f, 0}, {0, 0.095f, 0}, 0.04f, 14);
      }),
      Once("staff_binder", [](MeshBuilder& b) {
        b.SetColor(Color::FromHex(0x2a5fb8));
        b.AddBox({0, 0.15f, 0}, {0.06f, 0.3f, 0.26f});
        b.SetColor(PAPER);
        b.AddBox({0, 0.22f, -0.131f}, {0.04f, 0.06f, 0.002f});
      }),
      Once("staff_box", [](MeshBuilder& b) {
        b.SetColor(Color::FromHex(0xb58a57));
        b.AddBox({0, 0.2f, 0}, {0.5f, 0.4f, 0.4f});
        b.SetColor(Color::FromHex(0xcfa36e));
        b.AddBox({0, 0.401f, 0}, {0.08f, 0.002f, 0.41f});
      }),
      Once("staff_bin", [](MeshBuilder& b) {
        b.SetColor(Color::FromHex(0x4d535b));
        b.AddCylinder({0, 0, 0}, {0, 0.4f, 0}, 0.17f, 16);
        b.SetColor(PAPER);
        b.AddSphere({0.03f, 0.4f, 0.02f}, 0.08f, 8, 6);
      }),
      Once("staff_coins", [](MeshBuilder& b) {
        b.SetColor(Color::FromHex(0xcfe2e8));
        b.AddCylinder({0, 0, 0}, {0, 0.16f, 0}, 0.07f, 14);
        b.SetColor(Color::FromHex(0xe8b830));
        for (int i = 0; i < 6; ++i) b.AddCylinder({0, 0.01f + i * 0.015f, 0}, {0, 0.022f + i * 0.015f, 0}, 0.06f, 12);
        b.AddCylinder({0.03f, 0.16f, 0}, {0.03f, 0.17f, 0}, 0.025f, 10);
      }),
  };
  return meshes[static_cast<size_t>(kind)];
}

Vec3 LooseSize(Loose kind) {
  // The mug's 0.11 width runs from the body's edge at -0.045 to the handle's at 0.065.
  static const Vec3 sizes[] = {{0.31f, 0.06f, 0.22f}, {0.05f, 0.05f, 0.17f}, {0.11f, 0.1f, 0.09f},
                               {0.06f, 0.3f, 0.26f},  {0.5f, 0.4f, 0.4f},    {0.34f, 0.4f, 0.34f},
                               {0.14f, 0.17f, 0.14f}};
  return sizes[static_cast<int>(kind)];
}

float LooseMass(Loose kind) {
  // Heavier than the real things: a hard swing's impulse (tens of N·s) sends them a few metres,
  // not through the ceiling. What stands on the floor is lighter: the walking player's kick
  // (20 N·s) slides it out of the way.
  static const float masses[] = {8.0f, 6.0f, 6.0f, 8.0f, 5.0f, 4.0f, 7.0f};
  // Speed gained is impulse over mass: the 20 N·s kick gives the 4 kg bin 5 m/s, but the 8 kg
  // binder 2.5 m/s.
  return masses[static_cast<int>(kind)];
}

// ---- thrown objects ----

std::shared_ptr<engine::Mesh> ThrownMesh(Thrown kind) {
  // Modelled round the centre, so that a spin about the origin turns the object about its middle:
  // the mug runs from y -0.05 to 0.05 here, but from 0 to 0.1 in LooseMesh.
  static const std::array<std::shared_ptr<engine::Mesh>, 4> meshes = {
      Once("thrown_paper", [](MeshBuilder& b) {
        b.SetColor(PAPER);
        b.AddSphere({0, 0, 0}, 0.08f, 7, 5);  // few facets: crumpled
        b.SetColor(Color::FromHex(0xdedbd0));
        b.AddSphere({0.03f, 0.02f, 0.02f}, 0.06f, 6, 4);
      }),
      Once("thrown_stapler", [](MeshBuilder& b) {
        b.SetColor(DARK);
        b.AddRoundedBox({0, -0.012f, 0}, {0.05f, 0.024f, 0.17f}, 0.008f, 2);
        b.SetColor(Color::FromHex(0xc8342c));
        b.AddRoundedBox({0, 0.014f, -0.005f}, {0.045f, 0.026f, 0.16f}, 0.01f, 2);
      }),
      Once("thrown_mug", [](MeshBuilder& b) {
        b.SetColor(MUG);
        b.AddCylinder({0, -0.05f, 0}, {0, 0.05f, 0}, 0.045f, 14);
        b.AddBox({0.055f, 0.0f, 0}, {0.02f, 0.06f, 0.015f});
      }),
      Once("thrown_ball", [](MeshBuilder& b) {
        b.SetColor(Color::FromHex(0xe8582a));
        b.AddSphere({0, 0, 0}, 0.11f, 16, 10);
        b.SetColor(DARK);
        b.AddCylinder({0, -0.112f, 0}, {0, 0.112f, 0}, 0.006f, 6, false);
        b.AddCylinder({-0.112f, 0, 0}, {0.112f, 0, 0}, 0.006f, 6, false);
      }),
  };
  return meshes[static_cast<size_t>(kind)];
}

float ThrownRadius(Thrown kind) {
  static const float radii[] = {0.09f, 0.09f, 0.07f, 0.11f};
  return radii[static_cast<int>(kind)];
}

const std::vector<Piece>& MugPieces() {
  static const std::vector<Piece> pieces = [] {
    std::vector<Piece> out;
    for (int i = 0; i < 6; ++i) {
      // Pieces stand 60 degrees apart, alternately 0.02 below and above the centre. With cos for x
      // and sin for z, a yaw of 90 - a turns the thin z side outwards: i = 1 gives a = 60 degrees,
      // position (0.02, 0.02, 0.035) and yaw 30.
      const float a = i * PI / 3.0f;
      out.push_back(Piece{Chunk("mug_piece", {0.04f, 0.045f, 0.012f}, MUG),
                          Vec3(std::cos(a) * 0.04f, (i % 2 ? 0.02f : -0.02f), std::sin(a) * 0.04f),
                          90.0f - a * 180.0f / PI});
    }
    return out;
  }();
  return pieces;
}

// ---- objects that shatter ----

std::shared_ptr<engine::Mesh> ShatterMesh(Shatter kind) {
  static const std::array<std::shared_ptr<engine::Mesh>, 2> meshes = {
      Once("staff_vase", [](MeshBuilder& b) {
        b.SetColor(VASE);
        b.AddCylinder({0, 0, 0}, {0, 0.12f, 0}, 0.14f, 18);
        b.AddSphere({0, 0.38f, 0}, 0.23f, 18, 12);
        b.AddCylinder({0, 0.55f, 0}, {0, 0.85f, 0}, 0.1f, 16);
        b.SetColor(Color::FromHex(0xe8e2d4));
        b.AddCylinder({0, 0.4f, 0}, {0, 0.46f, 0}, 0.235f, 18, false);
        b.AddCylinder({0, 0.85f, 0}, {0, 0.88f, 0}, 0.12f, 16);
      }),
      Once("staff_pot", [](MeshBuilder& b) {
        b.SetColor(POT);
        b.AddCylinder({0, 0, 0}, {0, 0.14f, 0}, 0.1f, 14);
        b.SetColor(Color::FromHex(0x3e8f47));
        b.AddSphere({0, 0.24f, 0}, 0.12f, 10, 8);
        b.AddSphere({0.05f, 0.32f, 0.02f}, 0.08f, 8, 6);
      }),
  };
  return meshes[static_cast<size_t>(kind)];
}

const std::vector<Piece>& ShatterPieces(Shatter kind) {
  static const std::vector<Piece> vase = [] {
    std::vector<Piece> out;
    const float heights[] = {0.2f, 0.45f, 0.72f};
    const float radii[] = {0.17f, 0.17f, 0.08f};
    const Vec3 sizes[] = {{0.2f, 0.3f, 0.06f}, {0.22f, 0.22f, 0.06f}, {0.1f, 0.3f, 0.04f}};
    for (int ring = 0; ring < 3; ++ring)
      for (int q = 0; q < 4; ++q) {
        // The middle ring is turned by 45 degrees, so its pieces straddle the joints of the rings
        // above and below. Here x uses sin and z cos, so the angle itself is the yaw: ring 1, q 0
        // gives position (0.12, 0.45, 0.12) and yaw 45.
        const float a = (q * 90.0f + 45.0f * (ring % 2)) * PI / 180.0f;
        out.push_back(Piece{Chunk("vase_piece", sizes[ring], ring == 1 ? Color::FromHex(0x35649f) : VASE),
                            Vec3(std::sin(a) * radii[ring], heights[ring], std::cos(a) * radii[ring]), a * 180.0f / PI});
      }
    return out;
  }();
  static const std::vector<Piece> pot = [] {
    std::vector<Piece> out;
    for (int q = 0; q < 4; ++q) {
      const float a = q * PI * 0.5f;
      out.push_back(Piece{Chunk("pot_piece", {0.12f, 0.13f, 0.03f}, POT),
                          Vec3(std::sin(a) * 0.08f, 0.07f, std::cos(a) * 0.08f), q * 90.0f});
    }
    // This piece takes the place of the foliage: it has the same green and sits at 0.24, the
    // centre of the larger sphere in ShatterMesh.
    out.push_back(Piece{Chunk("pot_earth", {0.14f, 0.1f, 0.14f}, Color::FromHex(0x3e8f47)), Vec3(0, 0.24f, 0), 20.0f});
    return out;
  }();
  return kind == Shatter::Vase ? vase : pot;
}

// The vase's capsule just takes in its mesh, whose band has radius 0.235 and whose rim ends at
// 0.88.
float ShatterRadius(Shatter kind) { return kind == Shatter::Vase ? 0.24f : 0.12f; }
float ShatterHeight(Shatter kind) { return kind == Shatter::Vase ? 0.9f : 0.36f; }

// ---- glass ----

std::shared_ptr<engine::Mesh> PaneGlass() {
  static const auto m = Once("glass_pane", [](MeshBuilder& b) {
    b.SetColor(GLASS);
    // Spans y 0.1, the top of PaneFrame's bottom rail, to PANE_HEIGHT: centre 1.35, height 2.5. At
    // 0.96 wide, each side reaches 0.01 into a post, whose inner face is at 0.47.
    b.AddBox({0, PANE_HEIGHT * 0.5f + 0.05f, 0}, {0.96f, PANE_HEIGHT - 0.1f, 0.02f});
  });
  return m;
}

std::shared_ptr<engine::Mesh> PaneFrame() {
  static const auto m = Once("glass_frame", [](MeshBuilder& b) {
    b.SetColor(Color::FromHex(0x8c9096));
    for (float x : {-0.49f, 0.49f}) b.AddBox({x, 1.6f, 0}, {0.04f, 3.2f, 0.07f});
    b.AddBox({0, 0.05f, 0}, {1.0f, 0.1f, 0.07f});
  });
  return m;
}

std::shared_ptr<engine::Mesh> PaneFrameTop() {
  static const auto m = Once("glass_frame_top", [](MeshBuilder& b) {
    b.SetColor(Color::FromHex(0x8c9096));
    b.AddBox({0, PANE_HEIGHT + 0.02f, 0}, {1.0f, 0.06f, 0.07f});
    b.SetColor(office::palette::WALL);
    // The wall panel fills y 2.66 to 3.2, level with the tops of the posts in PaneFrame. The 3.2
    // is written out in both places, so change them together.
    b.AddBox({0, (PANE_HEIGHT + 3.2f) * 0.5f + 0.03f, 0}, {0.94f, 3.2f - PANE_HEIGHT - 0.06f, 0.05f});
  });
  return m;
}

std::shared_ptr<engine::Mesh> PaneMask() {
  // The jagged rim of glass left standing in the bottom rail.
  static const auto m = Once("glass_mask", [](MeshBuilder& b) {
    b.SetColor(GLASS);
    // Remainders vary the teeth without random numbers, so the rim is the same for each pane: i =
    // 1 gives height 0.06 + 0.05 * 2 = 0.16 centred at 0.15, from y 0.07 to 0.23.
    for (int i = 0; i < 8; ++i)
      b.AddBox({-0.42f + i * 0.12f, 0.12f + 0.03f * (i % 3), 0}, {0.1f, 0.06f + 0.05f * ((i * 5) % 3), 0.02f});
  });
  return m;
}

const std::vector<Piece>& PaneShards() {
  static const std::vector<Piece> shards = [] {
    std::vector<Piece> out;
    const auto a = Chunk("glass_shard", {0.3f, 0.42f, 0.012f}, GLASS);
    const auto b = Chunk("glass_shard", {0.22f, 0.5f, 0.012f}, GLASS);
    const auto c = Chunk("glass_shard", {0.34f, 0.3f, 0.012f}, GLASS);
    for (int row = 0; row < 6; ++row)
      for (int col = 0; col < 3; ++col) {
        // Numbers the shards row by row. As k % 3 equals col, each column keeps one shape and one
        // sideways shift. Shard 4 (row 1, col 1) is shape b at (0, 0.7, 0) with yaw 148 % 50 - 25
        // = 23.
        const int k = row * 3 + col;
        out.push_back(Piece{k % 3 == 0 ? a : (k % 3 == 1 ? b : c),
                            Vec3(-0.32f + col * 0.32f + 0.03f * ((k * 7) % 3 - 1), 0.3f + row * 0.4f, 0.0f),
                            static_cast<float>((k * 37) % 50 - 25)});
      }
    return out;
  }();
  return shards;
}

std::shared_ptr<engine::Mesh> FloorGlass() {
  static const auto m = Once("glass_floor", [](MeshBuilder& b) {
    b.SetColor(Color(0.8f, 0.95f, 0.92f, 1.0f));
    b.AddBox({0, 0, 0.03f}, {1.0f, 1.0f, 0.06f});
  });
  return m;
}

const std::vector<Piece>& FloorShards() {
  static const std::vector<Piece> shards = [] {
    std::vector<Piece> out;
    // One mesh serves all 16 shards, centred at half the slab's thickness. The yaw is worked out
    // left to right: shard 5 (row 1, col 1) gets 145 % 60 - 30 = -5 degrees.
    const auto a = Chunk("floor_shard", {0.22f, 0.2f, 0.03f}, Color(0.8f, 0.95f, 0.92f, 1.0f));
    for (int row = 0; row < 4; ++row)
      for (int col = 0; col < 4; ++col)
        out.push_back(Piece{a, Vec3(-0.375f + col * 0.25f, -0.375f + row * 0.25f, 0.03f),
                            static_cast<float>((row * 4 + col) * 29 % 60 - 30)});
    return out;
  }();
  return shards;
}

// ---- the special enemies' gear ----

std::shared_ptr<engine::Mesh> CannonCarriage() {
  static const auto m = Once("cannon_carriage", [](MeshBuilder& b) {
    b.SetColor(Color::FromHex(0x6b4a2e));
    b.AddBox({0, 0.3f, -0.1f}, {0.6f, 0.25f, 1.0f});
    b.SetColor(DARK);
    for (float x : {-0.38f, 0.38f}) {
      // Axles at y 0.3 with radius 0.3 put the wheels exactly on the floor.
      b.AddCylinder({x - 0.05f, 0.3f, 0.15f}, {x + 0.05f, 0.3f, 0.15f}, 0.3f, 18);
      b.AddCylinder({x - 0.05f, 0.3f, -0.45f}, {x + 0.05f, 0.3f, -0.45f}, 0.3f, 18);
    }
  });
  return m;
}

std::shared_ptr<engine::Mesh> CannonBarrel() {
  // Tilted up towards +z, about its pivot; wide enough for a small passenger.
  static const auto m = Once("cannon_barrel", [](MeshBuilder& b) {
    const float tilt = 30.0f * PI / 180.0f;
    // A unit vector, so the factors below are metres along the barrel. At 30 degrees it is (0,
    // 0.5, 0.866), which puts the tube's end at (0, 0.35, 0.61) from the pivot. BARREL_PIVOT
    // itself is not part of the mesh.
    const Vec3 axis(0.0f, std::sin(tilt), std::cos(tilt));
    b.SetColor(Color::FromHex(0x3a3f47));
    b.AddCylinder(-axis * 0.5f, axis * 0.7f, 0.34f, 20);
    b.SetColor(Color::FromHex(0xd0a43a));
    b.AddCylinder(axis * 0.62f, axis * 0.74f, 0.37f, 20, false);
    b.AddCylinder(-axis * 0.1f, axis * 0.0f, 0.36f, 20, false);
    b.SetColor(Color::FromHex(0x16181b));
    // The dark bore is a thin disc laid on the tube's end and set back inside the ring, which runs
    // on to 0.74.
    b.AddCylinder(axis * 0.7f, axis * 0.705f, 0.3f, 20);
  });
  return m;
}

std::shared_ptr<engine::Mesh> Polisher() {
  // A floor polisher pushed ahead: the brush head on the floor, the handle back to the hands.
  static const auto m = Once("polisher", [](MeshBuilder& b) {
    b.SetColor(Color::FromHex(0xd94f30));
    b.AddCylinder({0, 0.02f, 0}, {0, 0.18f, 0}, 0.3f, 20);
    b.SetColor(DARK);
    b.AddCylinder({0, 0.0f, 0}, {0, 0.03f, 0}, 0.31f, 20);
    b.SetColor(METAL);
    // The origin lies under the middle of the brush, so the hands are behind it, at z -0.46.
    b.AddCylinder({0, 0.18f, -0.05f}, {0, 0.95f, -0.45f}, 0.025f, 8);
    b.AddBox({0, 0.97f, -0.46f}, {0.5f, 0.04f, 0.04f});
  });
  return m;
}

}  // namespace game::staff
