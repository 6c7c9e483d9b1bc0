// Office objects that react to the fight: loose things that fly when struck or kicked
// ("Loose*"), and things that shatter into their prepared pieces ("Shatter*"). Origins are
// at the bottom of each object; a desk top is DESK_HEIGHT up.

#include "engine/core/GameObject.h"
#include "engine/data/PrefabLibrary.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/hazards/ExplodePiece.h"
#include "game/hazards/ExplosedStaff.h"
#include "game/hazards/StaffCoins.h"
#include "game/hazards/StaffFlying.h"
#include "game/prefabs/StaffPieces.h"
#include "game/prefabs/StaffShapes.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vec3;
using staff::Loose;
using staff::Shatter;

void BuildLoose(GameObject& root, Loose kind) {
  staff::AddStaffLook(root, staff::LooseMesh(kind));
  const Vec3 size = staff::LooseSize(kind);
  auto* box = root.AddComponent<engine::BoxCollider>();
  box->SetSize(size);
  box->SetCenter({0, size.y * 0.5f, 0});
  auto* body = root.AddComponent<engine::Rigidbody>();
  body->SetMass(staff::LooseMass(kind));
  body->SetDrag(0.3f);
  body->SetAngularDrag(0.8f);
  // Struck objects fly fast and thin: they must not pass through the walls.
  body->SetCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
  root.AddComponent<StaffFlying>();
  if (kind == Loose::Coins) root.AddComponent<StaffCoins>();
}

void BuildShatter(GameObject& root, Shatter kind) {
  staff::AddStaffLook(root, staff::ShatterMesh(kind));
  const float r = staff::ShatterRadius(kind), h = staff::ShatterHeight(kind);
  auto* capsule = root.AddComponent<engine::CapsuleCollider>();
  capsule->SetRadius(r);
  capsule->SetHeight(h);
  capsule->SetCenter({0, h * 0.5f, 0});
  // A floor vase stands in the way of walking; a desk pot stands on a desk that already does.
  if (kind == Shatter::Vase) {
    auto* obstacle = root.AddComponent<engine::NavMeshObstacle>();
    obstacle->size = {2.0f * r, h, 2.0f * r};
    obstacle->center = {0, h * 0.5f, 0};
  }
  auto* staffComponent = root.AddComponent<ExplosedStaff>();
  int n = 0;
  for (const staff::Piece& p : staff::ShatterPieces(kind)) {
    GameObject* piece = GameObject::Create("Piece " + std::to_string(++n), root.transform());
    piece->transform()->SetLocalPositionAndRotation(p.position, engine::QuatFromEuler({0, p.yawDegrees, 0}));
    staff::AddStaffLook(*piece, p.mesh);
    staffComponent->_vasePieces.emplace_back(piece->AddComponent<ExplodePiece>());
    piece->SetActive(false);
  }
  // Overlapping every piece at the break, it pushes them apart for a moment.
  GameObject* push = GameObject::Create("ExplosionSphere", root.transform());
  push->transform()->SetLocalPosition({0, h * 0.45f, 0});
  push->AddComponent<engine::SphereCollider>()->SetRadius(r * 0.6f);
  push->SetActive(false);
  staffComponent->_explosionSphere = push;
}

void BuildLoosePapers(GameObject& r) { BuildLoose(r, Loose::Papers); }
void BuildLooseStapler(GameObject& r) { BuildLoose(r, Loose::Stapler); }
void BuildLooseMug(GameObject& r) { BuildLoose(r, Loose::Mug); }
void BuildLooseBinder(GameObject& r) { BuildLoose(r, Loose::Binder); }
void BuildLooseBox(GameObject& r) { BuildLoose(r, Loose::Box); }
void BuildLooseBin(GameObject& r) { BuildLoose(r, Loose::Bin); }
void BuildLooseCoins(GameObject& r) { BuildLoose(r, Loose::Coins); }
void BuildShatterVase(GameObject& r) { BuildShatter(r, Shatter::Vase); }
void BuildShatterPot(GameObject& r) { BuildShatter(r, Shatter::Pot); }

}  // namespace

PLIMSETT_REGISTER_PREFAB("LoosePapers", BuildLoosePapers)
PLIMSETT_REGISTER_PREFAB("LooseStapler", BuildLooseStapler)
PLIMSETT_REGISTER_PREFAB("LooseMug", BuildLooseMug)
PLIMSETT_REGISTER_PREFAB("LooseBinder", BuildLooseBinder)
PLIMSETT_REGISTER_PREFAB("LooseBox", BuildLooseBox)
PLIMSETT_REGISTER_PREFAB("LooseBin", BuildLooseBin)
PLIMSETT_REGISTER_PREFAB("LooseCoins", BuildLooseCoins)
PLIMSETT_REGISTER_PREFAB("ShatterVase", BuildShatterVase)
PLIMSETT_REGISTER_PREFAB("ShatterPot", BuildShatterPot)

}  // namespace game
