/*
 * Builds the basic office pieces out of boxes, cylinders and spheres, and supplies the two
 * materials that AddLook puts on them. Each builder sets a colour on a MeshBuilder and then adds
 * the solids that take it, so moving a colour call recolours what follows. Initialising the
 * constant at the end registers the builders by name, and AddLook later fetches meshes by those
 * names. Floor, wall and desk heights come from the shared dimensions, which lets separate pieces
 * meet.
 */
#include "game/prefabs/OfficeMeshes.h"

#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Primitives.h"
#include <cmath>

#include "game/prefabs/OfficeDimensions.h"
#include "game/prefabs/OfficePalette.h"

namespace game::office {

using engine::Color;
using engine::MeshBuilder;
using engine::Vec3;

// Created on the first call and kept in a function-local static, so every caller gets the same
// object and a change to it shows on all the meshes using it.
std::shared_ptr<engine::Material> VertexColourMaterial() {
  static std::shared_ptr<engine::Material> m = engine::Material::Create("Lit", Color::White());
  return m;
}

std::shared_ptr<engine::Material> UnlitVertexColourMaterial() {
  static std::shared_ptr<engine::Material> m = engine::Material::Create("Unlit", Color::White());
  return m;
}

namespace {

// These stand ahead of REGISTERED because statics of one file are initialised in the order they
// are written: the colours are set before any builder here is registered.
const Color CARPET_A = Color::FromHex(0x6f7b8c);
const Color CARPET_B = Color::FromHex(0x657183);
using palette::WALL;
const Color SKIRTING = Color::FromHex(0x6d6a66);
const Color WOOD = Color::FromHex(0xb88b5a);
using palette::METAL;
using palette::DARK;
const Color FABRIC = Color::FromHex(0x3f5f8f);

std::shared_ptr<engine::Mesh> Floor() {
  MeshBuilder b;
  const float tile = 2.5f;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      b.SetColor((i + j) % 2 ? CARPET_A : CARPET_B);
      // Four 2.5 m tiles per side, with centres from -3.75 to 3.75, cover the 10 m piece edge to
      // edge; the top is at y = 0.
      b.AddBox({-3.75f + i * tile, -FLOOR_THICKNESS * 0.5f, -3.75f + j * tile}, {tile, FLOOR_THICKNESS, tile});
    }
  return b.Build("office_floor");
}

// Seen from below: ceiling tiles with a light panel in the middle of each 2.5 m square.
std::shared_ptr<engine::Mesh> Ceiling() {
  MeshBuilder b;
  b.SetColor(Color::FromHex(0xc9c5bc));
  b.AddBox({0, WALL_HEIGHT + 0.05f, 0}, {FLOOR_TILE, 0.1f, FLOOR_TILE});
  b.SetColor(Color::FromHex(0xfffdf4));
  // The panels span 3.16 to 3.18 m, just below the slab's underside at 3.2 m; flush with it they
  // would flicker.
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) b.AddBox({-3.75f + i * 2.5f, WALL_HEIGHT - 0.03f, -3.75f + j * 2.5f}, {1.2f, 0.02f, 0.6f});
  return b.Build("office_ceiling");
}

std::shared_ptr<engine::Mesh> Wall() {
  MeshBuilder b;
  b.SetColor(WALL);
  b.AddBox({0, WALL_HEIGHT * 0.5f, 0}, {WALL_THICKNESS, WALL_HEIGHT, FLOOR_TILE});
  b.SetColor(SKIRTING);
  // Skirting and top strip are 4 cm thicker than the wall, so they stand out 2 cm on both faces
  // and the wall can be seen from either side.
  b.AddBox({0, 0.06f, 0}, {WALL_THICKNESS + 0.04f, 0.12f, FLOOR_TILE});
  b.SetColor(Color::FromHex(0xd9d3c6));
  b.AddBox({0, WALL_HEIGHT - 0.05f, 0}, {WALL_THICKNESS + 0.04f, 0.1f, FLOOR_TILE});
  return b.Build("office_wall");
}

std::shared_ptr<engine::Mesh> Desk() {
  MeshBuilder b;
  b.SetColor(WOOD);
  // Centred half its thickness below DESK_HEIGHT, which puts the working surface at exactly 0.75
  // m; the legs stop at 0.71 m.
  b.AddRoundedBox({0, DESK_HEIGHT - 0.02f, 0}, {1.6f, 0.04f, 0.8f}, 0.015f, 2);
  b.SetColor(METAL);
  for (float x : {-0.74f, 0.74f})
    for (float z : {-0.34f, 0.34f}) b.AddBox({x, (DESK_HEIGHT - 0.04f) * 0.5f, z}, {0.05f, DESK_HEIGHT - 0.04f, 0.05f});
  b.SetColor(Color::FromHex(0x9c7650));
  b.AddBox({0.5f, 0.42f, 0.0f}, {0.45f, 0.56f, 0.7f});  // drawer block
  return b.Build("office_desk");
}

std::shared_ptr<engine::Mesh> Chair() {
  MeshBuilder b;
  b.SetColor(FABRIC);
  b.AddRoundedBox({0, 0.47f, 0}, {0.48f, 0.08f, 0.48f}, 0.03f, 2);
  b.AddRoundedBox({0, 0.8f, -0.22f}, {0.46f, 0.55f, 0.07f}, 0.03f, 2);
  b.SetColor(DARK);
  // The post ends at the seat's underside, 0.47 - 0.04 = 0.43 m.
  b.AddCylinder({0, 0.08f, 0}, {0, 0.43f, 0}, 0.03f, 10);
  for (int i = 0; i < 5; ++i) {
    // A fifth of a turn in radians: five feet on a circle of 16 cm radius, 72 degrees apart.
    const float a = i * 1.2566f;
    b.AddBox({std::cos(a) * 0.16f, 0.05f, std::sin(a) * 0.16f}, {0.06f, 0.04f, 0.06f});
  }
  return b.Build("office_chair");
}

std::shared_ptr<engine::Mesh> Monitor() {
  MeshBuilder b;
  b.SetColor(DARK);
  // Heights start from DESK_HEIGHT, so a monitor object goes on the floor at its desk's position
  // and its foot rests on the desk top.
  b.AddBox({0, DESK_HEIGHT + 0.01f, 0}, {0.22f, 0.02f, 0.16f});
  b.AddBox({0, DESK_HEIGHT + 0.14f, -0.02f}, {0.04f, 0.26f, 0.04f});
  b.AddRoundedBox({0, DESK_HEIGHT + 0.38f, 0}, {0.62f, 0.38f, 0.04f}, 0.01f, 2);
  b.SetColor(Color::FromHex(0x3d7fd9));
  b.AddBox({0, DESK_HEIGHT + 0.39f, 0.021f}, {0.56f, 0.32f, 0.005f});
  return b.Build("office_monitor");
}

std::shared_ptr<engine::Mesh> Plant() {
  MeshBuilder b;
  b.SetColor(Color::FromHex(0xc96f44));
  b.AddCylinder({0, 0, 0}, {0, 0.45f, 0}, 0.2f, 16);
  b.SetColor(Color::FromHex(0x3e8f47));
  b.AddSphere({0, 0.8f, 0}, 0.32f, 14, 10);
  b.AddSphere({0.16f, 1.05f, 0.05f}, 0.22f, 12, 8);
  b.AddSphere({-0.12f, 1.12f, -0.08f}, 0.2f, 12, 8);
  return b.Build("office_plant");
}

std::shared_ptr<engine::Mesh> Cooler() {
  MeshBuilder b;
  b.SetColor(Color::FromHex(0xf2f2f2));
  b.AddRoundedBox({0, 0.5f, 0}, {0.34f, 1.0f, 0.34f}, 0.03f, 2);
  b.SetColor(Color::FromHex(0x77b7e8));
  b.AddCylinder({0, 1.0f, 0}, {0, 1.42f, 0}, 0.15f, 16);
  b.SetColor(DARK);
  b.AddBox({0, 0.72f, 0.18f}, {0.12f, 0.06f, 0.04f});
  return b.Build("office_cooler");
}

std::shared_ptr<engine::Mesh> Door() {
  MeshBuilder b;
  b.SetColor(Color::FromHex(0x8a6a48));
  // Leaf and frame are one mesh, so the leaf cannot swing by itself; BuildSwingDoor uses the
  // separate office_door_leaf and office_door_frame.
  b.AddBox({0, 1.05f, 0}, {1.0f, 2.1f, 0.05f});
  b.SetColor(Color::FromHex(0xcfcfcf));
  b.AddBox({-0.55f, 1.1f, 0}, {0.1f, 2.2f, 0.1f});
  b.AddBox({0.55f, 1.1f, 0}, {0.1f, 2.2f, 0.1f});
  b.AddBox({0, 2.15f, 0}, {1.2f, 0.1f, 0.1f});
  b.SetColor(Color::FromHex(0xe0c060));
  b.AddSphere({0.38f, 1.0f, -0.05f}, 0.04f, 8, 6);
  return b.Build("office_door");
}

std::shared_ptr<engine::Mesh> Cabinet() {
  MeshBuilder b;
  b.SetColor(Color::FromHex(0x9aa0a8));
  b.AddBox({0, 0.65f, 0}, {0.5f, 1.3f, 0.6f});
  b.SetColor(DARK);
  for (int i = 0; i < 4; ++i) b.AddBox({0, 0.2f + i * 0.3f, 0.305f}, {0.16f, 0.03f, 0.01f});
  return b.Build("office_cabinet");
}

const bool REGISTERED = [] {
  engine::MeshLibrary::Register("office_floor", Floor);
  engine::MeshLibrary::Register("office_wall", Wall);
  engine::MeshLibrary::Register("office_ceiling", Ceiling);
  engine::MeshLibrary::Register("office_desk", Desk);
  engine::MeshLibrary::Register("office_chair", Chair);
  engine::MeshLibrary::Register("office_monitor", Monitor);
  engine::MeshLibrary::Register("office_plant", Plant);
  engine::MeshLibrary::Register("office_cooler", Cooler);
  engine::MeshLibrary::Register("office_door", Door);
  engine::MeshLibrary::Register("office_cabinet", Cabinet);
  return true;
}();

}  // namespace
}  // namespace game::office
