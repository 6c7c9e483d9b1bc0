// The office avatar ("Meta/Avatar"): the walking figure with its money bag in the right hand,
// the bucks that stream from it when it buys, and the trigger volume that meets floor zones
// and money points.

#include "engine/animation/HumanoidLayout.h"
#include "engine/animation/HumanoidRigBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/data/PrefabLibrary.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/GameLayers.h"
#include "game/enemies/EnemyLooks.h"
#include "game/meta/MetaBuyPlaceFX.h"
#include "game/meta/MetaPlayer.h"
#include "game/meta/MetaPlayerBag.h"
#include "game/prefabs/FieldWiring.h"
#include "game/prefabs/MetaPieces.h"
#include "game/prefabs/OfficeMeshes.h"
#include "game/prefabs/OfficePieces.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using namespace meta_pieces;

// Sets up bucks that fly out once and stay idle until something plays them, since looping and
// play-on-awake are both off. The caller decides the form: a rate gives a stream over `duration`,
// while a rate of 0 gives nothing until a burst is added to the returned system.
engine::ParticleSystem* Bucks(GameObject& go, float rate, float duration) {
  auto* ps = go.AddComponent<engine::ParticleSystem>();
  ps->looping = false;
  ps->playOnAwake = false;
  ps->duration = duration;
  ps->rateOverTime = rate;
  ps->startLifetime = {1.0f, 1.4f};
  ps->startSpeed = {2.0f, 4.0f};
  ps->startSize = {0.14f, 0.2f};
  ps->startColor = Color::FromHex(0x4fae5a);
  ps->startColorAlt = Color::FromHex(0x9be08f);
  ps->gravityModifier = 0.3f;
  ps->drag = 0.5f;
  ps->maxParticles = 50;
  ps->shape = engine::ParticleShape::Cone;
  ps->shapeAngle = 35.0f;
  ps->shapeRadius = 0.1f;
  ps->SetSharedMaterial(engine::Material::Create("Particles/Alpha", Color::White()));
  return ps;
}

void BuildAvatar(GameObject& root) {
  root.SetLayer(GameLayers::PLAYER);
  auto* player = root.AddComponent<MetaPlayer>();
  (void)player;
  auto* body = root.AddComponent<engine::Rigidbody>();
  // Kinematic and without gravity, so the physics step neither pushes the avatar nor drops it; its
  // position comes from whatever moves the object.
  body->SetIsKinematic(true);
  body->SetUseGravity(false);
  auto* volume = root.AddComponent<engine::SphereCollider>();
  volume->SetIsTrigger(true);
  // Centred at 0.9 m, the sphere covers heights from 0.45 to 1.35 m, so a zone lower than 0.45 m
  // would not touch it.
  volume->SetRadius(0.45f);
  volume->SetCenter({0, 0.9f, 0});

  engine::HumanoidRig rig;
  // Fills `rig`, which the mesh loop and the bag's hand bone below both read, so it has to run
  // before them.
  engine::HumanoidRigBuilder::BuildAnimated(root, "animation/controllers/MetaPlayer.json", &rig);
  const BoneMeshes& meshes = CustomLookMeshes("avatar", {Color::FromHex(0xf1c7a3), Color::FromHex(0x2b1a10),
                                                         Color::FromHex(0xffd23f), Color::FromHex(0x1e2a44),
                                                         Color::FromHex(0x1e2a44), Color::FromHex(0xf4f4f0)});
  for (int i = 0; i < engine::HUMANOID_BONE_COUNT; ++i) {
    auto* r = rig.bones[static_cast<size_t>(i)]->gameObject()->AddComponent<engine::MeshRenderer>();
    r->SetMesh(meshes[static_cast<size_t>(i)]);
    r->SetSharedMaterial(office::VertexColourMaterial());
  }

  // Hung from the hand bone, so the bag follows the arm's animation. Both halves use one mesh, the
  // second turned by 180 degrees to close the other side.
  GameObject* bag = Child("Bag", rig.bone(engine::BONE_HAND_R), {0, -0.02f, 0.02f});
  GameObject* half1 = Child("Bag1", bag->transform(), {-0.05f, 0, 0});
  office::AddLook(*half1, "meta_bag_half");
  GameObject* half2 = Child("Bag2", bag->transform(), {0.05f, 0, 0}, 180.0f);
  office::AddLook(*half2, "meta_bag_half");
  GameObject* dollars = Child("Dollars", bag->transform(), {0, -0.05f, 0});
  dollars->transform()->SetLocalEulerAngles({-90, 0, 0});
  // With a rate of 0 the burst of 12 added next is all that this system emits.
  auto* burst = Bucks(*dollars, 0.0f, 0.3f);
  burst->bursts.push_back({0.0f, 12});
  auto* bagFx = bag->AddComponent<MetaPlayerBag>();
  SetRef(*bagFx, "dollarsFX", dollars);
  SetRef(*bagFx, "bag_1", half1);
  SetRef(*bagFx, "bag_2", half2);
  // The curve climbs from 0 to 0.35 at time 0.4 and is back at 0 at time 1, so it ends where it
  // began.
  SetFields(*bagFx, {{"scaleCur", {{"keys", {{{"time", 0}, {"value", 0}}, {{"time", 0.4}, {"value", 0.35}}, {{"time", 1}, {"value", 0}}}}}}});

  GameObject* fx = Child("BuyFX", root.transform(), {0, 1.2f, 0.3f});
  fx->transform()->SetLocalEulerAngles({-70, 0, 0});
  Child("Target", fx->transform(), {0, 0, 0});
  // 32 a second for 1.3 s makes about 42 bucks, under the cap of 50. The pull starts after 0.15 s,
  // so they spread out first.
  auto* stream = Bucks(*fx, 32.0f, 1.3f);
  stream->attractionDelay = 0.15f;
  stream->attractionSpeed = 9.0f;
  stream->attractionStrength = 45.0f;
  // SetRef looks up the component on the object it is given, so the particle system must already
  // be on `fx` here.
  SetRef(*fx->AddComponent<MetaBuyPlaceFX>(), "particleSystem1", fx);
}

}  // namespace

PLIMSETT_REGISTER_PREFAB("Meta/Avatar", BuildAvatar)

}  // namespace game
