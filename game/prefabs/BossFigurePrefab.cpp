// The boss: its root record and look, the standing capsule the thrown weapon lands on, the
// animated body with its skeleton, face and damage stages, and the ragdoll it becomes.

#include <array>

#include "engine/animation/HumanoidRigBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/data/PrefabLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "game/boss/BossAnimation.h"
#include "game/boss/BossBody.h"
#include "game/boss/BossComponent.h"
#include "game/boss/BossView.h"
#include "game/core/BossAssets.h"
#include "game/prefabs/BossPieces.h"
#include "game/prefabs/BossPrefabs.h"
#include "game/prefabs/FieldWiring.h"
#include "game/prefabs/OfficeMeshes.h"

namespace game {

using engine::GameObject;

void BuildBossFigure(GameObject& root) {
  auto* boss = root.AddComponent<BossComponent>();
  auto* view = root.AddComponent<BossView>();

  GameObject* capsule = GameObject::Create("Capsule", root.transform());
  boss_pieces::AddBossCapsule(*capsule);

  GameObject* body = GameObject::Create("Body", root.transform());
  body->AddComponent<BossBody>();
  boss_pieces::AddBossBodySolid(*body);
  auto* anims = body->AddComponent<BossAnimation>();
  // Between the fights' own poses the boss stands ranting.
  SetFields(*anims, {{"_animationType", "TalkArmsBlows"}});
  engine::HumanoidRig rig;
  engine::HumanoidRigBuilder::BuildAnimated(*body, BOSS_ANIMATOR_CONTROLLER, &rig);
  for (int i = 0; i < engine::HUMANOID_BONE_COUNT; ++i) {
    GameObject* bone = rig.bones[static_cast<size_t>(i)]->gameObject();
    auto* r = bone->AddComponent<engine::MeshRenderer>();
    r->SetMesh(boss_pieces::BossBoneMesh(i));
    r->SetSharedMaterial(office::VertexColourMaterial());
  }
  GameObject* head = rig.bone(engine::BONE_HEAD)->gameObject();
  boss_pieces::AddFace(*head, *view);
  boss_pieces::AddDamageStages(*head, *view);

  if (GameObject* ragdoll = boss_pieces::BuildBossRagdoll(root, *body)) boss->_ragdoll = ragdoll;
  boss->_capsuleCollider = capsule;
  boss->Head = head->transform();
}

PLIMSETT_REGISTER_PREFAB("Boss", BuildBossFigure)

}  // namespace game
