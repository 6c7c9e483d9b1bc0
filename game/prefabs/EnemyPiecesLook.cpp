/*
 * Gives enemy parts their renderers. Bones get a material alone, while armour gets a material and
 * a mesh assembled from simple shapes. Colours are stored in the mesh vertices, which lets every
 * piece here use the one office::VertexColourMaterial.
 */
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/prefabs/EnemyPieces.h"
#include "game/prefabs/OfficeMeshes.h"

namespace game::enemy_pieces {

using engine::Color;
using engine::MeshBuilder;

engine::MeshRenderer* AddBoneLook(engine::GameObject& bone) {
  auto* r = bone.AddComponent<engine::MeshRenderer>();
  r->SetSharedMaterial(office::VertexColourMaterial());
  return r;  // the mesh comes from the enemy's look (EnemyView)
}

namespace {
// SetColor applies to the shapes added after it, so the order of calls within a case matters.
std::shared_ptr<engine::Mesh> ArmourMesh(Armour kind) {
  MeshBuilder b;
  switch (kind) {
    case Armour::SimpleHelmet:  // a builder's hard hat
      b.SetColor(Color::FromHex(0xf2c230));
      b.AddSphere({0, 0.19f, 0}, 0.135f, 16, 10);
      b.AddCylinder({0, 0.17f, 0.02f}, {0, 0.185f, 0.02f}, 0.17f, 18);
      break;
    case Armour::SportHelmet:  // a padded helmet with a face guard
      b.SetColor(Color::FromHex(0xc8342c));
      b.AddSphere({0, 0.17f, -0.01f}, 0.145f, 16, 10);
      b.SetColor(Color::FromHex(0xdddddd));
      b.AddBox({0, 0.08f, 0.14f}, {0.2f, 0.02f, 0.02f});
      b.AddBox({0, 0.12f, 0.14f}, {0.2f, 0.02f, 0.02f});
      break;
    case Armour::HandWeapon:  // a keyboard held like a sword
      b.SetColor(Color::FromHex(0x2b2d31));
      b.AddRoundedBox({0, -0.06f, 0.3f}, {0.05f, 0.16f, 0.62f}, 0.01f, 2);
      b.SetColor(Color::FromHex(0xb8bcc4));
      // The keys stand proud of the body on one side: they reach x = 0.027 + 0.005 = 0.032, past
      // the body's 0.025.
      b.AddBox({0.027f, -0.06f, 0.3f}, {0.01f, 0.12f, 0.56f});
      break;
  }
  return b.Build("enemy_armour");
}
}  // namespace

void AddArmourLook(engine::GameObject& piece, Armour kind) {
  // Built once, on the first call, and then shared by all pieces of a kind. The order must match
  // the Armour enum, whose value is the index below.
  static const std::shared_ptr<engine::Mesh> meshes[] = {ArmourMesh(Armour::SimpleHelmet), ArmourMesh(Armour::SportHelmet),
                                                         ArmourMesh(Armour::HandWeapon)};
  auto* r = piece.AddComponent<engine::MeshRenderer>();
  r->SetMesh(meshes[static_cast<int>(kind)]);
  r->SetSharedMaterial(office::VertexColourMaterial());
}

}  // namespace game::enemy_pieces
