// The player's rig: the character that walks the level.

#include "engine/core/GameObject.h"
#include "engine/data/PrefabLibrary.h"
#include "game/core/PlayerComponent.h"

namespace game {
namespace {

using engine::GameObject;

void BuildPlayerRig(GameObject& root) { root.AddComponent<PlayerComponent>(); }

}  // namespace

PLIMSETT_REGISTER_PREFAB("PlayerRig", BuildPlayerRig)

}  // namespace game
