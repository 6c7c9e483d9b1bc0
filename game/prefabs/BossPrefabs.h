#pragma once
// The boss room's parts, each built into an object (the room prefab assembles them; the
// boss figure is also a prefab of its own, "Boss").

#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace game {

void BuildBossFigure(engine::GameObject& root);
// The scanner, the press and the giant hand, each under `root` (the controller for the
// first two, the room for the hand); the boss figure is the controller's child `boss`.
void BuildScannerFixture(engine::GameObject& root, engine::GameObject& boss);
void BuildPressFixture(engine::GameObject& root);
void BuildHandFixture(engine::GameObject& root);
// The furniture that gives a room its look; `look` is one of BossRoomLooks().
void BuildRoomDecor(engine::GameObject& root, const std::string& look);
const std::vector<std::string>& BossRoomLooks();

}  // namespace game
