// The fixtures of the boss room: the scanner with its lid, the roller press with the flat
// copy, and the giant hand. Each kind switches its fixture off when the level's fight is
// another one.

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/boss/BossHand.h"
#include "game/boss/BossPress.h"
#include "game/boss/BossScanner.h"
#include "game/boss/RollRotator.h"
#include "game/player/HandMoveController.h"
#include "game/prefabs/BossFaceArt.h"
#include "game/prefabs/BossPieces.h"
#include "game/prefabs/BossPrefabs.h"
#include "game/prefabs/BossRoomLayout.h"
#include "game/prefabs/FieldWiring.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Vec3;

namespace {

GameObject* Child(const char* name, GameObject& parent, const Vec3& at = Vec3(0.0f), const Vec3& euler = Vec3(0.0f)) {
  GameObject* go = GameObject::Create(name, parent.transform());
  go->transform()->SetLocalPosition(at);
  go->transform()->SetLocalEulerAngles(euler);
  return go;
}

GameObject* Spot(const char* name, GameObject& parent, const RoomSpot& s, float y = 0.0f) {
  return Child(name, parent, {s.x, y, s.z}, {0.0f, s.rotY, 0.0f});
}

engine::Animator* AddAnimator(GameObject& go, const char* controller) {
  auto* animator = go.AddComponent<engine::Animator>();
  SetFields(*animator, {{"controller", std::string("animation/controllers/") + controller + ".json"}});
  return animator;
}

// The pointing glove that bobs over what to tap; hidden until its fixture shows it.
GameObject* TapHint(GameObject& parent, const Vec3& at) {
  GameObject* hint = Child("TapHint", parent, at);
  AddAnimator(*hint, "PointingHand");
  GameObject* glove = Child("Glove", *hint);
  GameObject* look = Child("Look", *glove, Vec3(0.0f), {0, 0, 0});
  boss_pieces::AddPropLook(*look, "mesh:boss_glove_point");
  look->transform()->SetLocalScale({1.6f, 1.6f, 1.6f});
  hint->SetActive(false);
  return hint;
}

// A picture of a face on a quad facing `facing` (its object's own axes).
void FacePrint(GameObject& go, const char* face, const Color& tint) {
  auto* r = go.AddComponent<engine::MeshRenderer>();
  r->SetMesh(engine::MeshLibrary::Get("quad"));
  auto m = engine::Material::Create("Unlit/Transparent", tint);
  m->SetTexture("_MainTex", engine::AssetDatabase::Load<engine::Texture>(boss_art::FacePath(face)));
  r->SetSharedMaterial(m);
  r->castShadows = false;
}

}  // namespace

void BuildScannerFixture(GameObject& root, GameObject& boss) {
  using namespace scanner_layout;
  auto* scanner = root.AddComponent<BossScanner>();
  GameObject* xerox = Child("Xerox", root);
  boss_pieces::AddPropLook(*xerox, "mesh:boss_copier");
  boss_pieces::AddLandingHull(*xerox, {COPIER_W, COPIER_H, COPIER_D}, {0, COPIER_H * 0.5f, 0});
  // The lid is hinged high on the right: slammed, it lies on the back of the head of a boss
  // whose face is on the glass.
  GameObject* lid = Child("Lid", *xerox, {COPIER_W * 0.5f, COPIER_H + 0.16f, -0.05f});
  GameObject* lidLook = Child("Look", *lid);
  boss_pieces::AddPropLook(*lidLook, "mesh:boss_copier_lid");
  lidLook->transform()->SetLocalScale({1.0f, 1.0f, 0.85f});

  GameObject* sparks = Child("Sparks", root, {0, COPIER_H + 0.3f, -0.1f});
  boss_pieces::AddSparks(*sparks->AddComponent<engine::ParticleSystem>(), Color::FromHex(0xfff3b0),
                         Color::FromHex(0xffa640), 28);

  GameObject* area = Child("ScanArea", root, {0, COPIER_H - 0.012f, 0});
  AddAnimator(*area, "ScanArea");
  GameObject* bar = Child("Bar", *area);
  boss_pieces::AddGlowLook(*bar, "mesh:boss_scan_bar");
  area->SetActive(false);

  // Stars circling the dazed head: the spinner's x axis points up.
  GameObject* stun = Child("Stun", root, {0, COPIER_H + 0.5f, 0.1f});
  GameObject* spin = Child("Spin", *stun, Vec3(0.0f), {0, 0, 90});
  spin->AddComponent<RollRotator>()->speed = 240.0f;
  for (int i = 0; i < 3; ++i) {
    const float a = i * 2.0944f;
    GameObject* star = Child("Star", *spin, {0, std::cos(a) * 0.26f, std::sin(a) * 0.26f}, {0, 0, -90});
    boss_pieces::AddPropLook(*star, "mesh:boss_star", false);
  }
  stun->SetActive(false);

  GameObject* paper = Child("Paper", root, {-COPIER_W * 0.5f - 0.2f, 0.74f, -0.05f}, {0, -90, 0});
  boss_pieces::AddPaperLook(*paper);
  GameObject* photo = Child("PhotoHip", *paper, {0, 0.05f, 0});
  paper->SetActive(false);

  GameObject* hint = TapHint(root, {-0.25f, COPIER_H + 1.0f, -0.2f});
  GameObject* bossPoint = Spot("BossPoint", root, BOSS_POINT);
  GameObject* playerPoint = Spot("PlayerPoint", root, PLAYER_POINT);

  SetRef(*scanner, "hand", hint);
  SetRef(*scanner, "bossXerox", xerox);
  SetRef(*scanner, "scannerCap", lid);
  SetRef(*scanner, "bossPoint", bossPoint);
  SetRef(*scanner, "playerPoint", playerPoint);
  if (engine::Transform* capsule = boss.transform()->Find("Capsule")) SetRef(*scanner, "capsule", capsule->gameObject());
  SetRef(*scanner, "stunFx", stun);
  SetRef(*scanner, "scanAreaFx", area);
  SetRef(*scanner, "sparksFx", sparks);
  SetRef(*scanner, "paper", paper);
  SetRef(*scanner, "photoHip", photo);
}

void BuildPressFixture(GameObject& root) {
  using namespace press_layout;
  auto* press = root.AddComponent<BossPress>();
  GameObject* machine = Child("Machine", root);
  boss_pieces::AddPropLook(*machine, "mesh:boss_press_frame");
  // Two upright rollers at the intake, turning against each other.
  for (float side : {-1.0f, 1.0f}) {
    GameObject* roller = Child("Roller", root, {HOUSING_W * 0.5f + 0.02f, 0.4f + ROLLER_LENGTH * 0.5f, side * (ROLLER_RADIUS + 0.01f)},
                               {0, 0, 90});
    roller->AddComponent<RollRotator>()->speed = side * 220.0f;
    boss_pieces::AddPropLook(*roller, "mesh:boss_press_roller");
  }
  GameObject* stripes = Child("Stripes", root, {0.6f, 0.0f, -0.9f});
  boss_pieces::AddPropLook(*stripes, "mesh:boss_floor_stripes", false);
  // The out-feed: a table on the left, along which the flat copy comes out.
  GameObject* track = Child("Track", root, {-HOUSING_W * 0.5f, 0.0f, 0.0f}, {0, -90, 0});
  boss_pieces::AddPropLook(*track, "mesh:boss_press_table");
  GameObject* slim = Child("Slim", *track, {0, 0.12f, -(SLIM_WIDTH + 0.05f)});
  AddAnimator(*slim, "Slim");
  GameObject* sheet = Child("Sheet", *slim);
  boss_pieces::AddPropLook(*sheet, "mesh:boss_slim");
  GameObject* face = Child("Face", *sheet, {-0.02f, 1.64f, SLIM_WIDTH * 0.5f}, {0, 90, 0});
  face->transform()->SetLocalScale({0.5f, 0.42f, 1.0f});
  FacePrint(*face, "knockedout", Color::White());
  GameObject* slimHit = Child("SlimHit", *track, {0, 1.7f, 2.8f});

  GameObject* hint = TapHint(root, {0.3f, HOUSING_H + 0.55f, -0.7f});
  SetRef(*press, "hand", hint);
  SetRef(*press, "bossWaitPoint", Spot("BossWaitPoint", root, BOSS_WAIT));
  SetRef(*press, "bossStartPoint", Spot("BossStartPoint", root, BOSS_START));
  SetRef(*press, "bossEndPoint", Spot("BossEndPoint", root, BOSS_END));
  SetRef(*press, "playerPoint", Spot("PlayerPoint", root, PLAYER_POINT));
  SetRef(*press, "slim", slim);
  SetRef(*press, "slimHit", slimHit);
}

void BuildHandFixture(GameObject& root) {
  root.AddComponent<BossHand>();
  GameObject* rig = Child("HandRig", root);
  auto* hand = rig->AddComponent<HandMoveController>();
  AddAnimator(*rig, "GiantHand");
  // The slap swings the palm in the hand's own plane; the hand is turned to the swipe.
  GameObject* hand2 = Child("Hand2", *rig);
  GameObject* palm = Child("Palm", *hand2, {0, -1.0f, 0.3f});
  GameObject* glove = Child("Glove", *palm);
  boss_pieces::AddPropLook(*glove, "mesh:boss_glove_open");
  glove->transform()->SetLocalScale({0.95f, 0.95f, 0.95f});
  GameObject* fx = Child("SlapFx", *palm, {0, 0.15f, 0.2f});
  boss_pieces::AddSparks(*fx->AddComponent<engine::ParticleSystem>(), Color::White(), Color::FromHex(0xffe08a), 24);
  SetRef(*hand, "hand2", hand2);
  SetRef(*hand, "slapFX", fx);
}

}  // namespace game
