#pragma once
// The four looks of the office staff, as one mesh per bone of the shared humanoid skeleton.
// Each mesh is in its bone's space: origin at the bone, the limb reaching towards its child.

#include <array>
#include <memory>

#include "engine/animation/HumanoidLayout.h"
#include "game/core/GameView.h"

namespace engine {
class Mesh;
}

namespace game {

using BoneMeshes = std::array<std::shared_ptr<engine::Mesh>, engine::HUMANOID_BONE_COUNT>;

// Built once per look and shared by every enemy wearing it.
const BoneMeshes& EnemyLookMeshes(GameView look);

}  // namespace game
