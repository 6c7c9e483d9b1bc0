// The office enemy: root record, health and kind features; the walking object with its
// navigation agent; the animated body with its bones, look, helmets and hand weapon, and a
// collider with an EnemyPart on every limb; the trigger that wakes the enemy when the player
// comes near, and the zone around it that readies the limbs when a weapon does.

#include <array>

#include "engine/animation/HumanoidLayout.h"
#include "engine/animation/HumanoidRigBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/data/PrefabLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/data/Asset.h"
#include "game/core/GameSettings.h"
#include "game/enemies/EnemyAnimations.h"
#include "game/enemies/EnemyBody.h"
#include "game/enemies/EnemyComponent.h"
#include "game/enemies/EnemyCone.h"
#include "game/enemies/EnemyFeatureController.h"
#include "game/enemies/EnemyHealth.h"
#include "game/enemies/EnemyMove.h"
#include "game/enemies/EnemyPart.h"
#include "game/enemies/EnemyView.h"
#include "game/enemies/EnemyWeapon.h"
#include "game/prefabs/EnemyPieces.h"

namespace game {

using engine::GameObject;

void enemy_pieces::BuildOfficeEnemy(GameObject& root) {
  auto* enemy = root.AddComponent<EnemyComponent>();
  root.AddComponent<EnemyHealth>();
  auto* features = root.AddComponent<EnemyFeatureController>();

  GameObject* move = GameObject::Create("Move", root.transform());
  auto* enemyMove = move->AddComponent<EnemyMove>();
  enemy_pieces::AddWalker(*move);

  GameObject* body = GameObject::Create("Body", move->transform());
  body->AddComponent<EnemyBody>();
  auto* anims = body->AddComponent<EnemyAnimations>();
  enemyMove->SetAnimations(anims);
  enemy_pieces::AddBodySolid(*body);
  // The animated body's own collider counts as a limb too: while the ragdoll is off (a
  // knocked-back enemy getting up) it is what the weapon meets.
  body->AddComponent<EnemyPart>();
  auto* view = body->AddComponent<EnemyView>();
  view->settings = engine::AssetDatabase::Load<GameSettings>("settings/GameSettings.json");

  // The animated skeleton, one object per bone, each with its part of the look and a limb
  // collider.
  engine::HumanoidRig rig;
  engine::HumanoidRigBuilder::BuildAnimated(*body, "animation/controllers/Enemy.json", &rig);
  std::array<GameObject*, engine::HUMANOID_BONE_COUNT> bones{};
  for (int i = 0; i < engine::HUMANOID_BONE_COUNT; ++i) {
    bones[i] = rig.bones[static_cast<size_t>(i)]->gameObject();
    view->renderers.emplace_back(enemy_pieces::AddBoneLook(*bones[i]));
  }

  enemy->AnimatedHips = bones[engine::BONE_HIPS]->transform();

  GameObject* head = bones[engine::BONE_HEAD];
  GameObject* simple = GameObject::Create("SimpleHelmet", head->transform());
  enemy_pieces::AddArmour(*simple, enemy_pieces::Armour::SimpleHelmet);
  features->simpleHelmet = simple->AddComponent<EnemyCone>();
  GameObject* sport = GameObject::Create("SportHelmet", head->transform());
  enemy_pieces::AddArmour(*sport, enemy_pieces::Armour::SportHelmet);
  features->sportHelmet = sport->AddComponent<EnemyCone>();
  GameObject* weapon = GameObject::Create("HandWeapon", bones[engine::BONE_HAND_R]->transform());
  enemy_pieces::AddArmour(*weapon, enemy_pieces::Armour::HandWeapon);
  features->weapon = weapon->AddComponent<EnemyWeapon>();
  // Worn pieces are switched on by the kind's set-up.
  simple->SetActive(false);
  sport->SetActive(false);
  weapon->SetActive(false);

  GameObject* hitZone = GameObject::Create("HitHandler", move->transform());
  enemy_pieces::AddHitZone(*hitZone);
  auto* hitHandler = hitZone->AddComponent<EnemyHitHandler>();

  GameObject* wake = GameObject::Create("Trigger", root.transform());
  enemy_pieces::AddWakeZone(*wake);
  wake->AddComponent<EnemyTrigger>()->_enemyMove = enemyMove;

  if (GameObject* ragdoll = enemy_pieces::BuildRagdoll(root, *body)) {
    hitHandler->_ragdollObject = ragdoll;
    enemy->SetRagdoll(ragdoll);
    if (engine::Transform* hips = ragdoll->transform()->Find("Hips")) enemy->EnemyPuppetHips = hips->gameObject()->GetComponent<EnemyPart>();
  }
}

namespace {
void BuildOfficeEnemyPrefab(GameObject& root) { enemy_pieces::BuildOfficeEnemy(root); }
}  // namespace

PLIMSETT_REGISTER_PREFAB("OfficeEnemy", BuildOfficeEnemyPrefab)

}  // namespace game
