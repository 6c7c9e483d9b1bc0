// The player's ragdoll double: an animated body with its own rigid body, a ragdoll pinned to
// it, the fall sequence (FakeBody / DeadBody), and the camera point on its head.

#include "engine/animation/Animator.h"
#include "engine/animation/HumanoidRigBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ragdoll/PuppetMaster.h"
#include "engine/ragdoll/RagdollBuilder.h"
#include "game/player/PlayerBodies.h"
#include "game/prefabs/OfficeDimensions.h"
#include "game/prefabs/PlayerPieces.h"

namespace game::player_pieces {

void AddDoubleLook(engine::GameObject& bone, int index);  // PlayerDoubleLook.cpp

// The rig's bones must exist before looks, a ragdoll and the camera point can be built on them,
// which fixes the order of the steps here.
engine::GameObject* BuildDouble(engine::GameObject& root) {
  engine::GameObject* fake = engine::GameObject::Create("Double", root.transform());
  engine::GameObject* body = engine::GameObject::Create("DoubleBody", fake->transform());
  auto* rb = body->AddComponent<engine::Rigidbody>();
  rb->SetMass(70.0f);
  // Kinematic and without gravity, the body stays where its transform puts it instead of dropping
  // at once.
  rb->SetIsKinematic(true);
  rb->SetUseGravity(false);
  auto* capsule = body->AddComponent<engine::CapsuleCollider>();
  capsule->SetRadius(0.25f);
  capsule->SetHeight(office::ENEMY_HEIGHT);
  // The centre sits half the height up, so the capsule's bottom rests on the body's origin.
  capsule->SetCenter({0, office::ENEMY_HEIGHT * 0.5f, 0});
  engine::HumanoidRig rig;
  auto* animator = engine::HumanoidRigBuilder::BuildAnimated(*body, "animation/controllers/PlayerDouble.json", &rig);
  // BuildAnimated has filled the rig by now; the index serves both as bone number and as mesh
  // number.
  for (int i = 0; i < engine::HUMANOID_BONE_COUNT; ++i) AddDoubleLook(*rig.bones[static_cast<size_t>(i)]->gameObject(), i);
  engine::RagdollSettings settings;
  settings.totalMass = 70.0f;
  engine::PuppetMaster* puppet = engine::RagdollBuilder::BuildHumanoid(*body->transform(), settings, fake->transform());

  // BuildPlayerRig searches upward from the returned point for this component, so it belongs on an
  // object above the bones.
  auto* fakeBody = fake->AddComponent<FakeBody>();
  fakeBody->_ragdoll = puppet;
  fakeBody->_animationController = animator;
  auto* dead = body->AddComponent<DeadBody>();
  dead->_fakeBody = fakeBody;
  dead->_skinMesh = rig.bone(engine::BONE_HIPS)->gameObject();

  // As a child of the head bone, the point follows the head when the body moves.
  engine::GameObject* camPoint = engine::GameObject::Create("CameraPoint", rig.bone(engine::BONE_HEAD));
  camPoint->transform()->SetLocalPosition({0, 0.1f, 0.12f});
  return camPoint;
}

}  // namespace game::player_pieces
