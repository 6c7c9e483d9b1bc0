// The boss's look: an office boss in a navy suit, balding, with a moustache on a face that
// changes with every blow, and a head that gets more battered with the damage.

#include <cmath>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/data/Asset.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/boss/BossView.h"
#include "game/prefabs/BossFaceArt.h"
#include "game/prefabs/BossPieces.h"
#include "game/prefabs/OfficeMeshes.h"

namespace game::boss_pieces {

using engine::Color;
using engine::HUMANOID_BONES;
using engine::MeshBuilder;
using engine::Vec2;
using engine::Vec3;

namespace {

const Color SKIN = Color::FromHex(0xf0bf98);
const Color SUIT = Color::FromHex(0x2e3a56);
const Color SUIT_DARK = Color::FromHex(0x242e45);
const Color SHIRT = Color::FromHex(0xf6f4ef);
const Color TIE = Color::FromHex(0xc3262c);
const Color TROUSERS = Color::FromHex(0x28304a);
const Color SHOES = Color::FromHex(0x17161a);
const Color HAIR = Color::FromHex(0x9b968f);
const Color BRUISE = Color::FromHex(0xd9605e);
const Color PLASTER = Color::FromHex(0xe9c9a0);
const Color BANDAGE = Color::FromHex(0xf7f5f0);
const Color FRAME = Color::FromHex(0x2a2622);

// Scans the bone table from the start and returns the lowest index whose parent is `bone`, or -1
// for a bone that ends a chain. A bone with several children gets the one listed first, so the
// table's order decides which way a limb's mesh points.
int FirstChild(int bone) {
  for (int i = 0; i < engine::HUMANOID_BONE_COUNT; ++i)
    if (HUMANOID_BONES[i].parent == bone) return i;
  return -1;
}

// The crown is at y 0.13 + 0.13 = 0.26. The face patch and the bandage's radius follow these two
// values, but the ears, nose, hair, glasses, bump and plaster use written-out coordinates fitted
// to this size and have to be moved by hand if it changes.
constexpr Vec3 HEAD_CENTRE{0.0f, 0.13f, 0.0f};  // head bone space
constexpr float HEAD_RADIUS = 0.13f;

}  // namespace

// Works in the bone's own space, with the bone at the origin. The named cases are modelled by
// hand; the rest become a capsule along the line to the first child. `bone` indexes the table
// unchecked, so it must be a valid bone number.
std::shared_ptr<engine::Mesh> BossBoneMesh(int bone) {
  using namespace engine;
  MeshBuilder b;
  const int child = FirstChild(bone);
  const Vec3 toChild = child >= 0 ? HUMANOID_BONES[child].restPosition - HUMANOID_BONES[bone].restPosition : Vec3(0.0f);
  const float r = HUMANOID_BONES[bone].radius;
  switch (bone) {
    case BONE_HIPS:
      b.SetColor(TROUSERS);
      b.AddRoundedBox({0, 0.03f, 0.01f}, {0.4f, 0.22f, 0.28f}, 0.08f, 3);
      b.SetColor(SHOES);
      b.AddBox({0, 0.1f, 0.01f}, {0.41f, 0.035f, 0.29f});  // belt
      break;
    case BONE_SPINE: {  // the belly, buttoned into the jacket
      b.SetColor(SUIT);
      b.AddRoundedBox({0, 0.09f, 0}, {0.42f, 0.24f, 0.28f}, 0.1f, 3);
      // The scale acts before the shift, so the 0.16 sphere gets half-sizes of 0.2, 0.152 and
      // 0.128, and its front ends at z 0.06 + 0.128 = 0.188. The buttons at z 0.19 sit on that
      // front. Without the reset they would be stretched and moved too.
      b.SetTransform(glm::scale(glm::translate(Mat4(1.0f), Vec3(0, 0.07f, 0.06f)), Vec3(1.25f, 0.95f, 0.8f)));
      b.AddSphere({0, 0, 0}, 0.16f, 16, 12);
      b.ResetTransform();
      b.SetColor(SUIT_DARK);
      for (float y : {0.02f, 0.1f}) b.AddSphere({0, y, 0.19f}, 0.016f, 6, 4);  // buttons
      break;
    }
    case BONE_CHEST:
      b.SetColor(SUIT);
      b.AddRoundedBox({0, 0.1f, 0}, {0.48f, 0.3f, 0.27f}, 0.09f, 3);
      b.SetColor(SHIRT);
      // Each layer stands a few millimetres proud of the one below, or they would flicker: the
      // jacket's front is at z 0.135, the shirt's at 0.138, the tie's at 0.146 and the knot's at
      // 0.148.
      b.AddBox({0, 0.15f, 0.133f}, {0.15f, 0.2f, 0.01f});
      b.SetColor(TIE);
      b.AddBox({0, 0.1f, 0.14f}, {0.055f, 0.26f, 0.012f});
      b.AddBox({0, 0.23f, 0.141f}, {0.07f, 0.05f, 0.014f});  // the knot
      b.SetColor(SKIN);
      b.AddCylinder({0, 0.22f, 0}, {0, 0.3f, 0}, 0.065f, 12);
      break;
    case BONE_HEAD:
      b.SetColor(SKIN);
      b.AddSphere(HEAD_CENTRE, HEAD_RADIUS, 20, 14);
      for (float s : {-1.0f, 1.0f}) b.AddSphere({s * 0.13f, 0.13f, -0.005f}, 0.035f, 10, 6);  // ears
      b.AddSphere({0, 0.11f, 0.135f}, 0.03f, 10, 6);                                          // nose
      b.SetColor(HAIR);  // the fringe round the back; the top is bald
      // The capsule's top is at y 0.12 + 0.065 = 0.185, well under the crown at 0.26, so the top
      // of the head stays bare.
      b.AddCapsule({-0.1f, 0.12f, -0.07f}, {0.1f, 0.12f, -0.07f}, 0.065f, 12, 4);
      for (float s : {-1.0f, 1.0f}) b.AddSphere({s * 0.115f, 0.15f, -0.02f}, 0.045f, 10, 6);
      break;
    case BONE_HAND_L:
    case BONE_HAND_R:
      b.SetColor(SKIN);
      b.AddSphere({0, -0.05f, 0}, 0.055f, 10, 6);
      break;
    case BONE_FOOT_L:
    case BONE_FOOT_R:
      b.SetColor(SHOES);
      b.AddRoundedBox({0, -0.03f, 0.06f}, {0.11f, 0.07f, 0.26f}, 0.03f, 2);
      break;
    default: {
      // Relies on the order of the bone numbers: whatever reaches this case from the left upper
      // leg on counts as a leg. An arm or body bone numbered after it would come out in the
      // trousers' colour.
      const bool leg = bone >= BONE_UPPER_LEG_L;
      b.SetColor(leg ? TROUSERS : SUIT);
      b.AddCapsule({0, 0, 0}, toChild, r * (leg ? 1.15f : 1.2f), 12, 4);
      if (bone == BONE_LOWER_ARM_L || bone == BONE_LOWER_ARM_R) {
        b.SetColor(SHIRT);  // the cuff
        b.AddCylinder(toChild * 0.92f, toChild * 1.02f, r * 1.1f, 10);
      }
      break;
    }
  }
  return b.Build(fmt::format("boss_{}", HUMANOID_BONES[bone].name));
}

namespace {

// A patch of the head's sphere in front, mapped to the face picture.
std::shared_ptr<engine::Mesh> FacePatch() {
  MeshBuilder b;
  constexpr int N = 8;
  constexpr float HALF = 0.105f;     // metres of the face across, each way
  // 4 mm outside the skin, so that the patch and the head don't flicker through each other.
  const float radius = HEAD_RADIUS + 0.004f;
  uint32_t idx[N + 1][N + 1];
  for (int j = 0; j <= N; ++j)
    for (int i = 0; i <= N; ++i) {
      const float u = -1.0f + 2.0f * i / N, v = -1.0f + 2.0f * j / N;
      const float x = u * HALF, y = v * HALF;
      // The grid's corners lie outside the sphere: 0.105² + 0.105² = 0.02205 against 0.134² =
      // 0.01796. The clamp gives them z 0, where the root would otherwise be NaN. Halfway along a
      // side z is still about 0.083.
      const float z = std::sqrt(std::max(0.0f, radius * radius - x * x - y * y));
      const Vec3 p = HEAD_CENTRE + Vec3(x, y, z);
      // The second texture coordinate is flipped: the top row (v = 1) gets 0 and the bottom row (v
      // = -1) gets 1.
      idx[j][i] = b.AddVertex(p, glm::normalize(p - HEAD_CENTRE), Vec2((u + 1.0f) * 0.5f, (1.0f - v) * 0.5f));
    }
  // Neighbouring quads share vertices through idx. The order of the corners decides which side of
  // the patch faces out, so keep it when changing the grid.
  for (int j = 0; j < N; ++j)
    for (int i = 0; i < N; ++i) b.AddQuad(idx[j][i], idx[j + 1][i], idx[j + 1][i + 1], idx[j][i + 1]);
  return b.Build("boss_face");
}

void Glasses(MeshBuilder& b, float tilt) {
  b.SetColor(FRAME);
  for (float s : {-1.0f, 1.0f}) {
    const float cx = s * 0.047f, cy = 0.145f + s * tilt, cz = 0.128f;
    b.AddBox({cx, cy + 0.026f, cz}, {0.07f, 0.008f, 0.008f});
    b.AddBox({cx, cy - 0.026f, cz}, {0.07f, 0.008f, 0.008f});
    b.AddBox({cx - 0.035f, cy, cz}, {0.008f, 0.06f, 0.008f});
    b.AddBox({cx + 0.035f, cy, cz}, {0.008f, 0.06f, 0.008f});
  }
  b.AddBox({0, 0.15f, 0.132f}, {0.03f, 0.006f, 0.006f});
}

void CombOver(MeshBuilder& b, bool messy) {
  b.SetColor(HAIR);
  // Four strands, 4 cm apart from x -0.06 to 0.06. Neat ones lie from back to front; messy ones
  // stand up to y 0.33 and fan out, their tips shifted by -0.03, -0.01, 0.01 and 0.03.
  for (int i = 0; i < 4; ++i) {
    const float x = -0.06f + 0.04f * i;
    if (messy) {
      b.AddCapsule({x, 0.245f, 0.0f}, {x + 0.02f * (i - 1.5f), 0.33f, 0.02f}, 0.008f, 6, 2);
    } else {
      b.AddCapsule({x, 0.257f, -0.06f}, {x + 0.05f, 0.255f, 0.06f}, 0.008f, 6, 2);
    }
  }
}

// The centre is about 0.14 from the head's centre, 1 cm above the skin, so the ball is partly sunk
// in. It stays put for any `size`, and the bump seems to swell from stage to stage.
void Bump(MeshBuilder& b, float size) {
  b.SetColor(BRUISE);
  b.AddSphere({0.04f, 0.255f, 0.05f}, size, 10, 6);
}

void Plaster(MeshBuilder& b) {
  b.SetColor(PLASTER);
  b.AddBox({-0.085f, 0.08f, 0.105f}, {0.07f, 0.018f, 0.01f});
  // The crossing strip lies 1 mm further out, so the two don't flicker where they overlap.
  b.AddBox({-0.085f, 0.08f, 0.106f}, {0.018f, 0.07f, 0.01f});
}

// Each stage is a complete set, not an addition to the one before, since one is shown at a time:
// whatever should stay on the head has to be repeated in the next case. The glasses go at stage 2
// and the hair at 3; 4 and any other number get the bandage.
std::shared_ptr<engine::Mesh> Stage(int stage) {
  MeshBuilder b;
  switch (stage) {
    case 0:
      CombOver(b, false);
      Glasses(b, 0.0f);
      break;
    case 1:
      CombOver(b, true);
      Glasses(b, 0.012f);
      break;
    case 2:
      CombOver(b, true);
      Bump(b, 0.03f);
      break;
    case 3:
      Bump(b, 0.045f);
      Plaster(b);
      break;
    default:
      Bump(b, 0.05f);
      Plaster(b);
      b.SetColor(BANDAGE);
      // The band stands off the skull: at y 0.2 the head's radius is only about 0.11 against the
      // band's 0.136. Its inner side can therefore be seen from above and needs a surface of its
      // own, made by swapping the ends.
      b.AddCylinder({0, 0.2f, 0}, {0, 0.25f, 0}, HEAD_RADIUS + 0.006f, 20, false);
      b.AddCylinder({0, 0.25f, 0}, {0, 0.2f, 0}, HEAD_RADIUS + 0.004f, 20, false);  // its inside
      break;
  }
  return b.Build(fmt::format("boss_stage_{}", stage));
}

}  // namespace

void AddFace(engine::GameObject& head, BossView& view) {
  engine::GameObject* face = engine::GameObject::Create("Face", head.transform());
  auto* r = face->AddComponent<engine::MeshRenderer>();
  static const std::shared_ptr<engine::Mesh> patch = FacePatch();
  r->SetMesh(patch);
  const auto material = engine::AssetDatabase::Load<engine::Material>(boss_art::FACE_MATERIAL);
  // The renderer and the entries of specialView refer to this same material, so a texture set on
  // it through the view shows up on this face.
  r->SetSharedMaterial(material);
  r->castShadows = false;
  // Face n: the resting face, then the one flashed by a blow.
  static const char* const FACES[BossView::FACE_COUNT][2] = {
      {"grimace", "ouch"},  {"dazed", "wince"},   {"groggy", "knockedout"}, {"annoyed", "ouch"},
      {"worried", "shocked"}, {"pained", "scream"}, {"smug", "startled"},    {"stern", "startled"}};
  // The position in specialView is the face's number, so it has to start empty and follow the rows
  // of FACES. Too many rows fail to compile, but too few would leave null names for the loop to
  // read.
  view.specialView.clear();
  for (const auto& pair : FACES) {
    BossSpecialView v;
    v.faceMaterial = engine::AssetRef<engine::Material>(material);
    v.texture1 = engine::AssetRef<engine::Texture>(engine::AssetDatabase::Load<engine::Texture>(boss_art::FacePath(pair[0])));
    v.texture2 = engine::AssetRef<engine::Texture>(engine::AssetDatabase::Load<engine::Texture>(boss_art::FacePath(pair[1])));
    view.specialView.push_back(v);
  }
}

// Builds all five stages at once as siblings under the head, with only the first active, so
// changing the stage means switching objects on and off. The position in `views` is the stage
// number. A sixth would need its own case in Stage, or it would repeat the last look.
void AddDamageStages(engine::GameObject& head, BossView& view) {
  view.views.clear();
  for (int i = 0; i < 5; ++i) {
    engine::GameObject* stage = engine::GameObject::Create(fmt::format("Stage{}", i), head.transform());
    auto* r = stage->AddComponent<engine::MeshRenderer>();
    r->SetMesh(Stage(i));
    r->SetSharedMaterial(office::VertexColourMaterial());
    view.views.emplace_back(stage);
    stage->SetActive(i == 0);
  }
}

engine::MeshRenderer* AddPropLook(engine::GameObject& go, const std::string& mesh, bool castShadows) {
  auto* r = go.AddComponent<engine::MeshRenderer>();
  r->SetMesh(engine::MeshLibrary::Get(mesh));
  r->SetSharedMaterial(office::VertexColourMaterial());
  r->castShadows = castShadows;
  return r;
}

engine::MeshRenderer* AddGlowLook(engine::GameObject& go, const std::string& mesh) {
  auto* r = go.AddComponent<engine::MeshRenderer>();
  r->SetMesh(engine::MeshLibrary::Get(mesh));
  r->SetSharedMaterial(office::UnlitVertexColourMaterial());
  r->castShadows = false;
  r->receiveShadows = false;
  return r;
}

void AddPaperLook(engine::GameObject& go) {
  AddPropLook(go, "boss_paper", false);
  // The print: the boss's resting face, big, on the sheet.
  engine::GameObject* print = engine::GameObject::Create("Print", go.transform());
  // Just above the sheet's origin, and turned by -90 degrees about x to lay the upright quad flat.
  print->transform()->SetLocalPosition({0, 0.006f, 0.02f});
  print->transform()->SetLocalEulerAngles({-90, 0, 0});
  auto* r = print->AddComponent<engine::MeshRenderer>();
  r->SetMesh(engine::MeshLibrary::Get("quad"));
  // A new material for each sheet, so its tint and texture touch no other object.
  auto m = engine::Material::Create("Unlit/Transparent", Color::FromHex(0x3a3a3a));
  m->SetTexture("_MainTex", engine::AssetDatabase::Load<engine::Texture>(boss_art::FacePath("knockedout")));
  r->SetSharedMaterial(m);
  r->castShadows = false;
  print->transform()->SetLocalScale({0.22f, 0.22f, 1.0f});
}

// Sets up a single burst: no looping, no steady rate and no start on its own, so nothing is seen
// until other code plays the system.
void AddSparks(engine::ParticleSystem& ps, const Color& a, const Color& b, int count) {
  ps.looping = false;
  ps.playOnAwake = false;
  ps.rateOverTime = 0.0f;
  ps.duration = 0.4f;
  ps.bursts = {engine::ParticleBurst{0.0f, count}};
  ps.startLifetime = {0.2f, 0.45f};
  ps.startSpeed = {2.0f, 5.0f};
  ps.startSize = {0.05f, 0.12f};
  ps.startColor = a;
  ps.startColorAlt = b;
  ps.gravityModifier = 0.7f;
  ps.drag = 2.0f;
  // Room for a second burst while the first is still alive, up to 0.45 s: a count of 20 allows 40
  // particles.
  ps.maxParticles = count * 2;
  ps.shape = engine::ParticleShape::Sphere;
  ps.shapeRadius = 0.08f;
  ps.SetSharedMaterial(engine::Material::Create("Particles/Additive", Color::White()));
}

}  // namespace game::boss_pieces
