// The boss room: the wall across the corridor with its double door, the boss level's
// controller with the boss and the scanner and press fixtures, the giant hand, and the
// furniture of the room's look. Registered once per look as "BossRoom<Look>".

#include "engine/core/GameObject.h"
#include "engine/data/PrefabLibrary.h"
#include "game/boss/BossDoor.h"
#include "game/boss/BossModeController.h"
#include "game/player/PlayerBossFeature.h"
#include "game/prefabs/BossPieces.h"
#include "game/prefabs/BossPrefabs.h"
#include "game/prefabs/BossRoomLayout.h"
#include "game/prefabs/FieldWiring.h"
#include "game/prefabs/OfficeDimensions.h"

namespace game {

using engine::GameObject;
using engine::Vec3;

namespace {

// Creates a child at a layout spot, read in the space of `parent`. A RoomSpot has no height, so
// one above the floor is passed as `y`.
GameObject* Spot(const char* name, GameObject& parent, const RoomSpot& s, float y = 0.0f) {
  GameObject* go = GameObject::Create(name, parent.transform());
  go->transform()->SetLocalPositionAndRotation({s.x, y, s.z}, engine::QuatFromEuler({0.0f, s.rotY, 0.0f}));
  return go;
}

void BuildDoorway(GameObject& root) {
  using namespace door_layout;
  GameObject* wall = GameObject::Create("Partition", root.transform());
  boss_pieces::AddPropLook(*wall, "mesh:boss_partition");
  // The solid part on each side of the doorway is 5 - 1.3 = 3.7 m wide. Its centre is at 1.3 +
  // 1.85 = 3.15 m from the middle, so it covers 1.3 to 5 and leaves the 2.6 m opening free.
  const float side = ROOM_HALF_WIDTH - LEAF_WIDTH;
  for (float s : {-1.0f, 1.0f}) {
    GameObject* block = GameObject::Create("Block", wall->transform());
    boss_pieces::AddBlock(*block, {side, office::WALL_HEIGHT, office::WALL_THICKNESS},
                          {s * (LEAF_WIDTH + side * 0.5f), office::WALL_HEIGHT * 0.5f, 0});
  }
  GameObject* door = GameObject::Create("Door", root.transform());
  auto* boss = door->AddComponent<BossDoor>();
  // Centred at z -5 and 10 m deep, the volume runs from z -10 up to the door, on the corridor's
  // side.
  boss_pieces::AddDoorVolume(*door, {ROOM_HALF_WIDTH * 2.0f, 3.0f, VOLUME_DEPTH}, {0, 1.5f, -VOLUME_DEPTH * 0.5f});
  GameObject* left = GameObject::Create("LeftHinge", door->transform());
  left->transform()->SetLocalPosition({-LEAF_WIDTH, 0, 0});
  GameObject* right = GameObject::Create("RightHinge", door->transform());
  // Turned by 180 degrees so that the same leaf mesh, hung on the opposite edge, reaches back
  // towards the middle.
  right->transform()->SetLocalPositionAndRotation({LEAF_WIDTH, 0, 0}, engine::QuatFromEuler({0, 180, 0}));
  for (GameObject* hinge : {left, right}) {
    GameObject* leaf = GameObject::Create("Leaf", hinge->transform());
    boss_pieces::AddPropLook(*leaf, "mesh:boss_door_leaf");
  }
  // The door gets the hinges, not the leaves: turning a hinge swings its leaf about the doorway's
  // edge.
  boss->leftDoor = left->transform();
  boss->rightDoor = right->transform();
}

void BuildBossRoom(GameObject& root, const std::string& look) {
  root.AddComponent<PlayerBossFeature>();
  BuildDoorway(root);

  GameObject* controllerObject = GameObject::Create("BossMode", root.transform());
  auto* controller = controllerObject->AddComponent<BossModeController>();
  controller->bossMoveToStartPoint = Spot("EntryPoint", *controllerObject, room_layout::ENTRY)->transform();
  controller->playerPoint = Spot("PlayerPoint", *controllerObject, room_layout::PLAYER)->transform();
  // The figure is built before the scanner fixture, which takes the boss as an argument.
  GameObject* boss = Spot("Boss", *controllerObject, room_layout::BOSS);
  BuildBossFigure(*boss);
  BuildScannerFixture(*Spot("Scanner", *controllerObject, scanner_layout::FIXTURE), *boss);
  BuildPressFixture(*Spot("Press", *controllerObject, press_layout::FIXTURE));
  // The giant hand swings from the player's eyes.
  BuildHandFixture(*Spot("GiantHand", root, room_layout::PLAYER, office::EYE_HEIGHT));

  BuildRoomDecor(*GameObject::Create("Decor", root.transform()), look);
}

// Runs during static initialisation and registers names such as "BossRoomVault". Each builder
// keeps its own copy of the look's name. Nothing outside can refer to the code here, so the linker
// must be made to keep it if it goes into a static library.
const bool REGISTERED = [] {
  for (const std::string& look : BossRoomLooks())
    engine::PrefabLibrary::RegisterBuilder("BossRoom" + look, [look](GameObject& root) { BuildBossRoom(root, look); });
  return true;
}();

}  // namespace

}  // namespace game
