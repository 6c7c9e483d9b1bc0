// The special office enemies, each an office enemy with its gear: the thrower ("OfficeThrower",
// papers, staplers and mugs for the Throw kind, a ball for Ricochet), the dwarf in its cannon
// ("CannonDwarf") and the cleaner with a floor polisher that knocks the player out on touch
// ("PolisherEnemy").

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/data/Asset.h"
#include "engine/data/PrefabLibrary.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/GameLayers.h"
#include "game/enemies/EnemyAnimations.h"
#include "game/enemies/EnemyCannon.h"
#include "game/enemies/EnemyComponent.h"
#include "game/enemies/EnemyDwarf.h"
#include "game/enemies/EnemyFeatureController.h"
#include "game/enemies/EnemyHealth.h"
#include "game/enemies/EnemyThrow.h"
#include "game/enemies/EnemyWeapon.h"
#include "game/enemies/HitPlayer.h"
#include "game/enemies/ThrowBall.h"
#include "game/hazards/CapCracked.h"
#include "game/prefabs/EnemyPieces.h"
#include "game/prefabs/StaffPieces.h"
#include "game/prefabs/StaffShapes.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vec3;
using staff::Thrown;

constexpr float DWARF_SCALE = 0.6f;             // of an office enemy
constexpr float CANNON_SHOT_DISTANCE = 10.0f;   // metres: beyond the 8 m at which the player stops
// The cleaner swings the machine about as it walks: the deadly reach is all round it, 0.85 m,
// so that it touches the player (0.35 m across the middle) from 1.2 m away, where an ordinary
// enemy has begun a punch that would land only a second later.
constexpr float POLISHER_REACH = 0.6f;          // metres ahead of the cleaner, the machine
constexpr float POLISHER_SWEEP = 0.85f;         // metres round the cleaner
// A flat arc: the dwarf comes in at chest height, where a swing meets it, not over the head.
constexpr float DWARF_ARC = 1.2f;               // metres
// The thrower's own point sits below its feet: a ball struck back flies to 2 m above it,
// which is then the head, where it meets the thrower.
constexpr float THROWER_POINT_DROP = 0.35f;

GameObject* Body(GameObject& enemy) {
  engine::Transform* t = enemy.transform()->Find("Move/Body");
  return t ? t->gameObject() : nullptr;
}

// A thrown object, kept switched off inside the thrower as the template of its throws.
GameObject* ThrownTemplate(GameObject& parent, const char* name, Thrown kind) {
  GameObject* go = GameObject::Create(name, parent.transform());
  go->SetLayer(GameLayers::FLYING);
  staff::AddStaffLook(*go, staff::ThrownMesh(kind));
  auto* body = go->AddComponent<engine::Rigidbody>();
  body->SetMass(kind == Thrown::Ball ? 0.5f : 0.4f);
  body->SetIsKinematic(true);
  body->SetUseGravity(false);
  auto* sphere = go->AddComponent<engine::SphereCollider>();
  sphere->SetRadius(staff::ThrownRadius(kind));
  sphere->SetIsTrigger(true);
  go->AddComponent<ThrowBall>();
  return go;
}

// The pieces a struck mug bursts into.
GameObject* MugPieces(GameObject& mug) {
  GameObject* burst = GameObject::Create("Cracked", mug.transform());
  for (const staff::Piece& p : staff::MugPieces()) {
    GameObject* piece = GameObject::Create("Piece", burst->transform());
    piece->transform()->SetLocalPositionAndRotation(p.position, engine::QuatFromEuler({0, p.yawDegrees, 0}));
    staff::AddStaffLook(*piece, p.mesh);
  }
  auto* crack = burst->AddComponent<CapCracked>();
  crack->anim1 = engine::Curve{{{0.0f, 0.0f}, {0.35f, 0.6f}, {1.0f, 1.0f}}};  // fast out, then easing
  burst->SetActive(false);
  return burst;
}

void BuildThrower(GameObject& root) {
  enemy_pieces::BuildOfficeEnemy(root);
  GameObject* body = Body(root);
  auto* features = root.GetComponent<EnemyFeatureController>();
  engine::Transform* move = root.transform()->Find("Move");
  GameObject* point = GameObject::Create("Thrower", move);
  point->transform()->SetLocalPosition({0, -THROWER_POINT_DROP, 0});
  auto* thrower = point->AddComponent<EnemyThrow>();
  thrower->enemyAnimations = body ? body->GetComponent<EnemyAnimations>() : nullptr;
  // What is thrown leaves the right hand.
  engine::Transform* hand = features && features->weapon ? features->weapon->transform()->parent() : move;
  GameObject* spawn = GameObject::Create("ThrowPoint", hand);
  spawn->transform()->SetLocalPosition({0, -0.08f, 0.05f});
  thrower->spawnPoint = spawn->transform();

  GameObject* templates = GameObject::Create("ThrowTemplates", root.transform());
  thrower->throwTemplates.emplace_back(ThrownTemplate(*templates, "Paper", Thrown::Paper));
  thrower->throwTemplates.emplace_back(ThrownTemplate(*templates, "Stapler", Thrown::Stapler));
  GameObject* mug = ThrownTemplate(*templates, "Mug", Thrown::Mug);
  mug->GetComponent<ThrowBall>()->crackedCup = MugPieces(*mug);
  thrower->throwTemplates.emplace_back(mug);
  thrower->ballTemplate = ThrownTemplate(*templates, "Ball", Thrown::Ball);
  templates->SetActive(false);
  // Switched on when its pack comes up.
  thrower->SetEnabled(false);
}

void BuildCannonDwarf(GameObject& root) {
  GameObject* cannonObject = GameObject::Create("Cannon", root.transform());
  auto* cannon = cannonObject->AddComponent<EnemyCannon>();
  cannon->shotDistance = CANNON_SHOT_DISTANCE;
  GameObject* carriage = GameObject::Create("Carriage", cannonObject->transform());
  staff::AddStaffLook(*carriage, staff::CannonCarriage());
  // Walkers go round it.
  auto* obstacle = root.AddComponent<engine::NavMeshObstacle>();
  obstacle->size = {1.0f, 1.0f, 1.2f};
  obstacle->center = {0, 0.5f, -0.1f};
  GameObject* barrel = GameObject::Create("Barrel", cannonObject->transform());
  barrel->transform()->SetLocalPosition(staff::BARREL_PIVOT);
  staff::AddStaffLook(*barrel, staff::CannonBarrel());
  auto* recoil = cannonObject->AddComponent<engine::Animator>();
  recoil->SetController(engine::AssetDatabase::Load<engine::AnimatorController>("animation/controllers/Cannon.json"));
  cannon->animCannon = recoil;
  GameObject* muzzle = GameObject::Create("Muzzle", barrel->transform());
  muzzle->transform()->SetLocalPositionAndRotation({0, 0.36f, 0.62f}, engine::QuatFromEuler({-30, 0, 0}));
  cannon->ps = staff::AddBurst(*muzzle, staff::Burst::Muzzle);

  // The dwarf stands in the barrel, its head and shoulders out of the mouth.
  GameObject* dwarf = GameObject::Create("Dwarf", cannonObject->transform());
  dwarf->transform()->SetLocalPosition({0, 0.45f, 0.3f});
  dwarf->transform()->SetLocalScale(Vec3(DWARF_SCALE));
  enemy_pieces::BuildOfficeEnemy(*dwarf);
  dwarf->AddComponent<EnemyDwarf>()->flyMagnitude = DWARF_ARC;
  // It never walks: its agent would pull it out of the barrel onto the floor.
  if (auto* agent = dwarf->GetComponentInChildren<engine::NavMeshAgent>(true)) agent->SetEnabled(false);
  if (GameObject* body = Body(*dwarf)) cannon->animDwarf = body->GetComponent<engine::Animator>();
}

void BuildPolisherEnemy(GameObject& root) {
  enemy_pieces::BuildOfficeEnemy(root);
  engine::Transform* move = root.transform()->Find("Move");
  GameObject* polisher = GameObject::Create("Polisher", move);
  polisher->transform()->SetLocalPosition({0, 0, POLISHER_REACH});
  staff::AddStaffLook(*polisher, staff::Polisher());
  // The sweep of the brush: a zone that walks with the cleaner and meets only the player.
  GameObject* brush = GameObject::Create("Brush", move);
  brush->SetLayer(GameLayers::ZONES);
  auto* rb = brush->AddComponent<engine::Rigidbody>();
  rb->SetIsKinematic(true);
  rb->SetUseGravity(false);
  auto* sphere = brush->AddComponent<engine::SphereCollider>();
  sphere->SetIsTrigger(true);
  sphere->SetRadius(POLISHER_SWEEP);
  sphere->SetCenter({0, 0.3f, 0});
  auto* deadly = brush->AddComponent<HitPlayer>();
  if (GameObject* body = Body(root)) deadly->_enemyAnimations = body->GetComponent<EnemyAnimations>();
}

}  // namespace

PLIMSETT_REGISTER_PREFAB("OfficeThrower", BuildThrower)
PLIMSETT_REGISTER_PREFAB("CannonDwarf", BuildCannonDwarf)
PLIMSETT_REGISTER_PREFAB("PolisherEnemy", BuildPolisherEnemy)

}  // namespace game
