#pragma once
// The four looks of the office staff, as one mesh per bone of the shared humanoid skeleton.
// Each mesh is in its bone's space: origin at the bone, the limb reaching towards its child.

#include <array>
#include <memory>
#include <string>

#include "engine/animation/HumanoidLayout.h"
#include "engine/core/Math.h"
#include "game/core/GameView.h"

namespace engine {
class Mesh;
}

namespace game {

using BoneMeshes = std::array<std::shared_ptr<engine::Mesh>, engine::HUMANOID_BONE_COUNT>;

// Built once per look and shared by every enemy wearing it.
const BoneMeshes& EnemyLookMeshes(GameView look);

// The same build in colours of one's own (the office building's staff and avatar).
struct LookColours {
  engine::Color skin, hair, shirt, tie, trousers, shoes;
  bool dress = false;  // a skirt over the hips and bare legs, long hair
};
// Built once per `name` and shared.
const BoneMeshes& CustomLookMeshes(const std::string& name, const LookColours& colours);

}  // namespace game
