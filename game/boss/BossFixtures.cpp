/*
 * Null-tolerant helpers shared by the boss fixtures. The lookups go from the controller to the
 * boss and on to its parts, and a missing link gives nullptr, so callers need to check just the
 * final result.
 */
#include "game/boss/BossFixtures.h"

#include "engine/ragdoll/PuppetMaster.h"
#include "game/boss/BossAnimation.h"
#include "game/boss/BossComponent.h"
#include "game/boss/BossModeController.h"
#include "game/core/GameEvents.h"

namespace game {

engine::Transform* BossTransformOf(const BossModeController* controller) {
  BossComponent* boss = controller ? controller->Boss() : nullptr;
  return boss ? boss->transform() : nullptr;
}

engine::GameObject* BossRagdollOf(const BossModeController* controller) {
  BossComponent* boss = controller ? controller->Boss() : nullptr;
  // The ragdoll may already be inactive, because BossComponent::Start switches its rig off; the
  // search has to include inactive objects to find it.
  auto* puppet = boss ? boss->GetComponentInChildren<engine::PuppetMaster>(true) : nullptr;
  return puppet ? puppet->gameObject() : nullptr;
}

BossAnimation* BossAnimationBelow(const BossModeController* controller) {
  return controller ? controller->GetComponentInChildren<BossAnimation>(true) : nullptr;
}

void RaiseBossReady() {
  if (GameEvents* events = GameEvents::Instance()) events->OnBossReady.Raise();
}

void ShowObject(const engine::Ref<engine::GameObject>& object, bool show) {
  if (engine::GameObject* go = object.get()) go->SetActive(show);
}

}  // namespace game
