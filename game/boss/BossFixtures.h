#pragma once
// What the fixtures of the boss room share: the boss's transform, its ragdoll object and its
// animation, looked up from the controller.

#include "engine/core/GameObject.h"

namespace game {

class BossAnimation;
class BossModeController;

engine::Transform* BossTransformOf(const BossModeController* controller);
// The boss's ragdoll object (the first ragdoll below the boss, inactive ones included).
engine::GameObject* BossRagdollOf(const BossModeController* controller);
// The first BossAnimation below the controller, inactive ones included.
BossAnimation* BossAnimationBelow(const BossModeController* controller);
// Raises OnBossReady, when the events hub exists.
void RaiseBossReady();
// Shows or hides an optional object.
void ShowObject(const engine::Ref<engine::GameObject>& object, bool show);

}  // namespace game
