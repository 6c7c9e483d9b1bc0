// The office enemy: root record and health, the walking object, the animated body.

#include "engine/core/GameObject.h"
#include "engine/data/PrefabLibrary.h"
#include "game/enemies/EnemyAnimations.h"
#include "game/enemies/EnemyComponent.h"
#include "game/enemies/EnemyHealth.h"

namespace game {
namespace {

using engine::GameObject;

void BuildOfficeEnemy(GameObject& root) {
  root.AddComponent<EnemyComponent>();
  root.AddComponent<EnemyHealth>();
  GameObject* move = GameObject::Create("Move", root.transform());
  GameObject* body = GameObject::Create("Body", move->transform());
  body->AddComponent<EnemyAnimations>();
}

}  // namespace

PLIMSETT_REGISTER_PREFAB("OfficeEnemy", BuildOfficeEnemy)

}  // namespace game
