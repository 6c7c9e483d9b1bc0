/*
 * Builds the enemies' body meshes from simple shapes, one mesh per humanoid bone. A look is first
 * turned into a palette of colours and two shape flags, then BoneMesh models each bone from it.
 * The two public functions keep finished sets in static caches, so a look is modelled only on
 * first request and later callers share the same meshes.
 */
#include "game/enemies/EnemyLooks.h"

#include <fmt/format.h>

#include <map>

#include "engine/render/MeshBuilder.h"

namespace game {

using engine::Color;
using engine::HUMANOID_BONES;
using engine::MeshBuilder;
using engine::Vec3;

namespace {

// The head has its own colour so that a look can change it while the hands keep the skin colour.
struct Palette {
  Color skin, hair, shirt, tie, trousers, shoes, head;
  bool donkey = false;  // long grey head with ears
  bool dress = false;   // a skirt over the hips and bare legs
};

Palette PaletteOf(GameView look) {
  // The values follow the field order of Palette, so reordering its colours would silently repaint
  // the looks. The cases below change only what differs from this base.
  Palette p{Color::FromHex(0xf1c7a3), Color::FromHex(0x5a3b22), Color::FromHex(0xf4f4f0), Color::FromHex(0x2f56a8),
            Color::FromHex(0x3b3f47), Color::FromHex(0x1d1d1f), Color::FromHex(0xf1c7a3)};
  switch (look) {
    case GameView::human_head: break;
    case GameView::as_head:
      p.donkey = true;
      p.head = Color::FromHex(0x9a948c);
      break;
    case GameView::red_head:
      p.dress = true;
      p.hair = Color::FromHex(0xc8401e);
      p.shirt = Color::FromHex(0x2f8f7a);
      // With dress set, the hips take the shirt colour and the legs the skin colour, so this value
      // is not drawn.
      p.trousers = Color::FromHex(0x2f8f7a);
      break;
    case GameView::red:
      p.skin = p.head = p.shirt = p.trousers = Color::FromHex(0xd63a32);
      p.hair = p.tie = Color::FromHex(0xa82820);
      break;
  }
  return p;
}

// Returns the first match in table order, or -1 for a bone at the end of a chain. For a bone with
// several children the others are ignored.
int FirstChild(int bone) {
  for (int i = 0; i < engine::HUMANOID_BONE_COUNT; ++i)
    if (HUMANOID_BONES[i].parent == bone) return i;
  return -1;
}

// Shapes are placed relative to the bone's own joint at the origin. Torso, head, hands and feet
// have fixed sizes; the remaining bones are capsules that take their length and radius from the
// skeleton table.
std::shared_ptr<engine::Mesh> BoneMesh(int bone, const Palette& p) {
  using namespace engine;
  MeshBuilder b;
  const float r = HUMANOID_BONES[bone].radius;
  const int child = FirstChild(bone);
  // The offset to the child's joint in the rest pose, or zero for a bone without children.
  const Vec3 toChild = child >= 0 ? HUMANOID_BONES[child].restPosition - HUMANOID_BONES[bone].restPosition : Vec3(0.0f);
  switch (bone) {
    case BONE_HIPS:
      b.SetColor(p.dress ? p.shirt : p.trousers);
      b.AddRoundedBox({0, 0.02f, 0}, {0.34f, 0.2f, 0.22f}, 0.06f, 3);
      if (p.dress) b.AddCone({0, -0.05f, 0}, {0, 0.45f, 0}, 0.34f, 18);
      break;
    case BONE_SPINE:
      b.SetColor(p.shirt);
      b.AddRoundedBox({0, 0.09f, 0}, {0.32f, 0.22f, 0.2f}, 0.07f, 3);
      break;
    case BONE_CHEST:
      b.SetColor(p.shirt);
      b.AddRoundedBox({0, 0.1f, 0}, {0.42f, 0.3f, 0.24f}, 0.08f, 3);
      if (!p.dress) {
        b.SetColor(p.tie);
        b.AddBox({0, 0.04f, 0.125f}, {0.06f, 0.26f, 0.01f});
      }
      b.SetColor(p.skin);
      b.AddCylinder({0, 0.22f, 0}, {0, 0.3f, 0}, 0.05f, 10);  // neck
      break;
    case BONE_HEAD:
      b.SetColor(p.head);
      if (p.donkey) {
        b.AddCapsule({0, 0.1f, -0.02f}, {0, 0.08f, 0.16f}, 0.1f, 14, 5);
        b.AddCapsule({-0.06f, 0.2f, -0.04f}, {-0.1f, 0.36f, -0.06f}, 0.03f, 8, 3);
        b.AddCapsule({0.06f, 0.2f, -0.04f}, {0.1f, 0.36f, -0.06f}, 0.03f, 8, 3);
        b.SetColor(Color::FromHex(0x3a3633));
        b.AddSphere({0, 0.07f, 0.24f}, 0.05f, 10, 6);
      } else {
        b.AddSphere({0, 0.12f, 0}, 0.12f, 18, 12);
        b.SetColor(p.hair);
        // Set back and slightly smaller than the head: its front reaches z = -0.045 + 0.112 =
        // 0.067, behind the face at 0.12, while its top at 0.282 covers the head's top at 0.24.
        b.AddSphere({0, 0.17f, -0.045f}, 0.112f, 18, 12);  // hair cap, the face shows in front
        if (p.dress) b.AddCapsule({0, 0.08f, -0.08f}, {0, -0.12f, -0.1f}, 0.08f, 10, 4);  // long hair
        b.SetColor(Color::FromHex(0x202020));
        // The eyes are centred almost on the head's surface, about 0.119 from its centre against a
        // radius of 0.12, so roughly half of each sticks out.
        b.AddSphere({-0.04f, 0.14f, 0.11f}, 0.015f, 6, 4);
        b.AddSphere({0.04f, 0.14f, 0.11f}, 0.015f, 6, 4);
      }
      break;
    case BONE_HAND_L:
    case BONE_HAND_R:
      b.SetColor(p.skin);
      b.AddSphere({0, -0.05f, 0}, 0.05f, 10, 6);
      break;
    case BONE_FOOT_L:
    case BONE_FOOT_R:
      b.SetColor(p.shoes);
      b.AddRoundedBox({0, -0.03f, 0.06f}, {0.1f, 0.07f, 0.24f}, 0.03f, 2);
      break;
    default: {
      // Relies on the enum order: a bone reaching this case counts as leg if it is numbered from
      // BONE_UPPER_LEG_L up, otherwise as arm.
      const bool leg = bone >= BONE_UPPER_LEG_L;
      b.SetColor(leg ? (p.dress ? p.skin : p.trousers) : p.shirt);
      if (bone == BONE_LOWER_ARM_L || bone == BONE_LOWER_ARM_R) b.SetColor(p.shirt);
      // Running the capsule to the child's joint makes neighbouring limb segments meet there.
      b.AddCapsule({0, 0, 0}, toChild, r, 12, 4);
      break;
    }
  }
  return b.Build(fmt::format("enemy_{}", HUMANOID_BONES[bone].name));
}

BoneMeshes Build(const Palette& p) {
  BoneMeshes meshes;
  // Each mesh is stored under its bone's index, so the array must be read with the same numbering.
  for (int i = 0; i < engine::HUMANOID_BONE_COUNT; ++i) meshes[i] = BoneMesh(i, p);
  return meshes;
}

}  // namespace

// The returned reference stays valid as more looks are added, because a std::map does not move its
// elements on insertion.
const BoneMeshes& EnemyLookMeshes(GameView look) {
  static std::map<GameView, BoneMeshes> cache;
  auto it = cache.find(look);
  if (it != cache.end()) return it->second;
  return cache.emplace(look, Build(PaletteOf(look))).first->second;
}

// The cache is keyed by name alone: a second call with the same name returns the first set,
// whatever colours it passes. Different colours therefore need different names.
const BoneMeshes& CustomLookMeshes(const std::string& name, const LookColours& c) {
  static std::map<std::string, BoneMeshes> cache;
  auto it = cache.find(name);
  if (it != cache.end()) return it->second;
  // The last value gives the head the skin colour, and the donkey flag keeps its default, so a
  // custom look has the human head.
  Palette p{c.skin, c.hair, c.shirt, c.tie, c.trousers, c.shoes, c.skin};
  p.dress = c.dress;
  return cache.emplace(name, Build(p)).first->second;
}

}  // namespace game
