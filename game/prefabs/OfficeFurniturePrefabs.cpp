// Furniture of open-plan and meeting rooms, and the swing door of a doorway. Each prefab's
// origin is on the floor; it faces +z before rotation.

#include "engine/core/GameObject.h"
#include "engine/data/PrefabLibrary.h"
#include "game/hazards/DoorTrigger.h"
#include "game/prefabs/OfficeDimensions.h"
#include "game/prefabs/OfficePieces.h"

namespace game {
namespace {

using engine::GameObject;
using office::AddLook;
using office::AddSolid;

constexpr float DOOR_LEAF_WIDTH = 1.1f;     // metres
constexpr float DOOR_APPROACH = 3.0f;       // metres in front of the door where it starts to open

void BuildTable(GameObject& root) {
  AddLook(root, "office_table");
  AddSolid(root, {2.4f, office::DESK_HEIGHT, 1.1f}, {0, office::DESK_HEIGHT * 0.5f, 0});
}
void BuildWhiteboard(GameObject& root) {
  AddLook(root, "office_whiteboard");
  AddSolid(root, {1.7f, 1.9f, 0.5f}, {0, 0.95f, 0});
}
void BuildPillar(GameObject& root) {
  AddLook(root, "office_pillar");
  AddSolid(root, {0.64f, office::WALL_HEIGHT, 0.64f}, {0, office::WALL_HEIGHT * 0.5f, 0});
}
void BuildCopier(GameObject& root) {
  AddLook(root, "office_copier");
  AddSolid(root, {0.7f, 1.1f, 0.6f}, {0, 0.55f, 0});
}
void BuildSofa(GameObject& root) {
  AddLook(root, "office_sofa");
  AddSolid(root, {1.9f, 0.85f, 0.85f}, {0, 0.42f, 0});
}

// A leaf hinged at its left edge that swings away from the approaching player. It blocks
// nothing: walkers pass the doorway as if it were open, and it is by the time they arrive.
void BuildSwingDoor(GameObject& root) {
  AddLook(root, "office_door_frame");
  GameObject* hinge = GameObject::Create("Hinge", root.transform());
  hinge->transform()->SetLocalPosition({-DOOR_LEAF_WIDTH * 0.5f, 0, 0});
  GameObject* leaf = GameObject::Create("Leaf", hinge->transform());
  leaf->transform()->SetLocalPosition({DOOR_LEAF_WIDTH * 0.5f, 0, 0});
  AddLook(*leaf, "office_door_leaf");
  GameObject* zone = GameObject::Create("Approach", root.transform());
  office::AddTrigger(*zone, {2.4f, 2.4f, DOOR_APPROACH}, {0, 1.2f, -DOOR_APPROACH * 0.5f});
  auto* trigger = zone->AddComponent<DoorTrigger>();
  trigger->door = hinge->transform();
  // Opens away from the player, who comes from -z.
  trigger->openAngles = -95.0f;
}

}  // namespace

PLIMSETT_REGISTER_PREFAB("MeetingTable", BuildTable)
PLIMSETT_REGISTER_PREFAB("Whiteboard", BuildWhiteboard)
PLIMSETT_REGISTER_PREFAB("Pillar", BuildPillar)
PLIMSETT_REGISTER_PREFAB("Copier", BuildCopier)
PLIMSETT_REGISTER_PREFAB("Sofa", BuildSofa)
PLIMSETT_REGISTER_PREFAB("SwingDoor", BuildSwingDoor)

}  // namespace game
