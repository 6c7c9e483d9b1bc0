// The office building's shell and fittings: floor tiles by style ("Meta/Floor*", 4 x 4 m),
// walls one metre long that the scene scales along x ("Meta/Wall" full height, "Meta/LowWall"
// waist high so the camera sees over it), the exit, the reward chest, the lift, the reception
// and a swinging door, plus the small templates the office spawns (bills, sheets, the
// tutorial's markers).

#include "engine/core/GameObject.h"
#include "engine/data/PrefabLibrary.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/navigation/NavMeshWalkable.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/TextMesh.h"
#include "game/meta/MetaBob.h"
#include "game/meta/MetaDoor.h"
#include "game/meta/MetaExit.h"
#include "game/meta/MetaMarkers.h"
#include "game/meta/MetaRewardChest.h"
#include "game/meta/MetaTutorialArrow.h"
#include "game/meta/PrinterPaper.h"
#include "game/prefabs/FieldWiring.h"
#include "game/prefabs/MetaPieces.h"
#include "game/prefabs/OfficeDimensions.h"
#include "game/prefabs/OfficePieces.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec3;
using namespace meta_pieces;

// Edge of a floor tile in metres. It sizes only the walkable box, so the floor meshes have to be
// drawn to the same measure.
constexpr float TILE = 4.0f;

// Gives a tile its look and its walkable slab. The slab's centre lies half a thickness down, which
// puts its top at y = 0, the level the furniture stands on. It reaches 2 m from the root each way
// in x and z, so tiles placed 4 m apart meet without a gap in the navigation ground.
void Floor(GameObject& root, const char* mesh) {
  office::AddLook(root, mesh, false);
  auto* w = root.AddComponent<engine::NavMeshWalkable>();
  w->size = {TILE, office::FLOOR_THICKNESS, TILE};
  w->center = {0, -office::FLOOR_THICKNESS * 0.5f, 0};
}
// The prefab macro is given a function that takes just the root, so each style has a small wrapper
// that supplies its mesh name.
void BuildFloorLobby(GameObject& root) { Floor(root, "meta_floor_lobby"); }
void BuildFloorBlue(GameObject& root) { Floor(root, "meta_floor_blue"); }
void BuildFloorGrey(GameObject& root) { Floor(root, "meta_floor_grey"); }
void BuildFloorWood(GameObject& root) { Floor(root, "meta_floor_wood"); }
void BuildFloorGreen(GameObject& root) { Floor(root, "meta_floor_green"); }
// Outside the entrance: pavement to look at, not to walk on.
void BuildFloorStreet(GameObject& root) { office::AddLook(root, "meta_floor_street", false); }

// The solid is 2.2 m high with its centre at 1.1 m, so it stands on the floor. It is one metre
// long in x, so an instance's x scale is its length in metres, while height and thickness stay as
// they are.
void BuildWall(GameObject& root) {
  office::AddLook(root, "meta_wall_unit");
  office::AddSolid(root, {1.0f, 2.2f, 0.2f}, {0, 1.1f, 0});
}
void BuildLowWall(GameObject& root) {
  office::AddLook(root, "meta_low_wall_unit");
  office::AddSolid(root, {1.0f, 0.95f, 0.2f}, {0, 0.47f, 0});
}

// Callers choose the size through `characterSize` alone, from 0.38 for the chest's tag to 0.7 for
// the section sign; pixel size and outline are shared by all signs.
engine::ui::TextMesh* Sign(GameObject& go, const std::string& text, float size, Color color) {
  auto* label = go.AddComponent<engine::ui::TextMesh>();
  SetFields(*label, {{"text", text}, {"characterSize", size}, {"pixelSize", 80}, {"outlineWidth", 5}});
  label->SetColor(color);
  return label;
}

// The doors out; the zone is inside the doorway so that the avatar's start is clear of it.
void BuildExit(GameObject& root) {
  office::AddLook(*Child("Doors", root.transform(), {0, 0, 0}), "meta_glass_doors");
  GameObject* zone = Child("ExitZone", root.transform(), {0, 0, 0});
  // Reaches 1.2 m to each side and from z = -0.2 to 0.7. The centre at half the height sets the
  // bottom of the zone on the floor.
  Zone(*zone, {2.4f, ZONE_HEIGHT, 0.9f}, {0, ZONE_HEIGHT * 0.5f, 0.25f});
  zone->AddComponent<MetaExit>();
  GameObject* sign = Child("Sign", root.transform(), {0, 2.85f, -0.1f});
  // Tilted for a camera that looks down on the office, as are the chest's tag (45 degrees) and the
  // section sign (35).
  sign->transform()->SetLocalEulerAngles({30, 0, 0});
  Sign(*sign, "EXIT", 0.55f, Color::FromHex(0x3ddc6b));
}

// The zone and both reward components share the root, while the children are only for show, so the
// looks can be moved without shifting the area the player has to enter.
void BuildRewardChest(GameObject& root) {
  root.AddComponent<MetaPlaceReward>();
  root.AddComponent<MetaRewardChest>();
  Zone(root, {1.8f, ZONE_HEIGHT, 1.6f}, {0, ZONE_HEIGHT * 0.5f, 0});
  // Its front, with the lock, towards the camera (-z); the lid hinged at the back.
  office::AddLook(*Child("Base", root.transform(), {0, 0, 0}, 180.0f), "meta_chest_base");
  // The lid's origin is the hinge, 0.6 m up and 0.35 m back, so the 35-degree pitch opens it about
  // its rear edge. Its 180-degree yaw matches the base's; change one and the other has to follow.
  GameObject* lid = Child("Lid", root.transform(), {0, 0.6f, 0.35f});
  lid->transform()->SetLocalEulerAngles({-35, 180, 0});
  office::AddLook(*lid, "meta_chest_lid");
  GameObject* glow = Child("Sparkles", root.transform(), {0, 0.7f, 0});
  glow->transform()->SetLocalEulerAngles({-90, 0, 0});
  auto* ps = glow->AddComponent<engine::ParticleSystem>();
  // At 14 a second and at most 1.2 s of life, about 17 sparkles are alive at once, well below the
  // cap of 40.
  ps->rateOverTime = 14.0f;
  ps->startLifetime = {0.7f, 1.2f};
  ps->startSpeed = {0.8f, 1.6f};
  ps->startSize = {0.06f, 0.12f};
  ps->startColor = Color::FromHex(0xffe27a);
  ps->startColorAlt = Color::FromHex(0xfff7c8);
  ps->gravityModifier = 0.1f;
  ps->shape = engine::ParticleShape::Cone;
  ps->shapeAngle = 30.0f;
  ps->shapeRadius = 0.3f;
  ps->maxParticles = 40;
  ps->SetSharedMaterial(engine::Material::Create("Particles/Additive", Color::White()));
  GameObject* tag = Child("Tag", root.transform(), {0, 1.9f, 0});
  tag->transform()->SetLocalEulerAngles({45, 0, 0});
  Sign(*tag, "FREE BUCKS", 0.38f, Color::FromHex(0xffd23f));
  // The bobbing is on the tag alone, so the chest and its zone stay still.
  SetFields(*tag->AddComponent<MetaBob>(), {{"height", 0.15f}, {"period", 1.2f}});
}

void BuildElevator(GameObject& root) {
  root.AddComponent<MetaElevator>();
  office::AddLook(root, "meta_elevator");
  office::AddSolid(root, {2.2f, 2.8f, 0.4f}, {0, 1.4f, 0});
}

void BuildReception(GameObject& root) {
  Furniture("Counter", root.transform(), "meta_reception", {0, 0, 0}, 0.0f, {3.1f, 1.15f, 0.8f});
  // One footprint spans the counter, the chair and the receptionist: x from -1.7 to 1.7 and z from
  // -0.5 to 1.5. The plant at x = -1.9 has its origin outside it. Moving the chair or the person
  // further back means enlarging this box too.
  NavFootprint(root, {3.4f, 1.2f, 2.0f}, {0, 0.6f, 0.5f});
  Furniture("Chair", root.transform(), "office_chair", {0.6f, 0, 0.85f}, 180.0f, {0.5f, 1.1f, 0.5f});
  Person("Receptionist", root.transform(), Staff::Manager, "clerk_red", {0.6f, 0, 0.9f}, 180.0f);
  Prop("Plant", root.transform(), "office_plant", {-1.9f, 0, 0.3f});
}

// The leaf (child 0) turns on its hinge at the doorway's left edge.
void BuildSwingDoor(GameObject& root) {
  // Made first so that it is child 0; add any further child after it. The offset of -0.5 m puts
  // the leaf's origin on the hinge, so turning the object swings the door instead of spinning it
  // about its middle.
  GameObject* leaf = Child("Leaf", root.transform(), {-0.5f, 0, 0});
  office::AddLook(*leaf, "meta_door_leaf");
  root.AddComponent<MetaDoor>();
  // Reaches 1.2 m to either side of the doorway in z, so someone coming from either direction
  // enters it before reaching the leaf.
  Zone(root, {1.4f, ZONE_HEIGHT, 2.4f}, {0, ZONE_HEIGHT * 0.5f, 0});
}

// Label and tilt are both on the root with no child between, so setting an instance's local
// rotation replaces the 35 degrees.
void BuildSectionSign(GameObject& root) {
  root.transform()->SetLocalEulerAngles({35, 0, 0});
  Sign(root, "OFFICE", 0.7f, Color::White());
}

// ---- templates the office spawns ----

void BuildBill(GameObject& root) { office::AddLook(root, "meta_bill"); }
void BuildSheet(GameObject& root) { office::AddLook(root, "meta_sheet", false); }
// Looks the same as "Meta/Sheet", but only this one carries PrinterPaper; the two names are not
// interchangeable for code that needs that component.
void BuildPrinterSheet(GameObject& root) {
  office::AddLook(root, "meta_sheet", false);
  root.AddComponent<PrinterPaper>();
}

void BuildTutorialArrow(GameObject& root) {
  root.AddComponent<MetaTutorialArrow>();
  // Just over the price board: higher up it would seem, from the camera, to hang over the
  // place behind.
  GameObject* arrow = Child("Arrow", root.transform(), {0, 1.8f, -0.25f});
  // Scale and bobbing belong to the child, so the root can be set exactly on the spot to be marked
  // and stays there.
  arrow->transform()->SetLocalScale(engine::Vec3(1.2f));
  office::AddLook(*arrow, "meta_arrow_down", false, false);
  SetFields(*arrow->AddComponent<MetaBob>(), {{"height", 0.35f}, {"period", 0.8f}, {"spin", 90.0f}});
}

void BuildTutorialExitMarker(GameObject& root) {
  root.AddComponent<MetaTutorialExit>();
  // At 3.4 m the arrow clears the "EXIT" sign, which hangs at 2.85 m, when the marker stands at
  // the exit's own origin.
  GameObject* arrow = Child("Arrow", root.transform(), {0, 3.4f, 0.6f});
  arrow->transform()->SetLocalScale(Vec3(1.3f));
  office::AddLook(*arrow, "meta_arrow_down", false, false);
  SetFields(*arrow->AddComponent<MetaBob>(), {{"height", 0.35f}, {"period", 0.8f}, {"spin", 90.0f}});
}

}  // namespace

// The builders are local to this file, so these names are how the rest of the game reaches them;
// renaming one means changing the scenes and code that ask for it.
PLIMSETT_REGISTER_PREFAB("Meta/FloorLobby", BuildFloorLobby)
PLIMSETT_REGISTER_PREFAB("Meta/FloorBlue", BuildFloorBlue)
PLIMSETT_REGISTER_PREFAB("Meta/FloorGrey", BuildFloorGrey)
PLIMSETT_REGISTER_PREFAB("Meta/FloorWood", BuildFloorWood)
PLIMSETT_REGISTER_PREFAB("Meta/FloorGreen", BuildFloorGreen)
PLIMSETT_REGISTER_PREFAB("Meta/FloorStreet", BuildFloorStreet)
PLIMSETT_REGISTER_PREFAB("Meta/Wall", BuildWall)
PLIMSETT_REGISTER_PREFAB("Meta/LowWall", BuildLowWall)
PLIMSETT_REGISTER_PREFAB("Meta/Exit", BuildExit)
PLIMSETT_REGISTER_PREFAB("Meta/RewardChest", BuildRewardChest)
PLIMSETT_REGISTER_PREFAB("Meta/Elevator", BuildElevator)
PLIMSETT_REGISTER_PREFAB("Meta/Reception", BuildReception)
PLIMSETT_REGISTER_PREFAB("Meta/SwingDoor", BuildSwingDoor)
PLIMSETT_REGISTER_PREFAB("Meta/SectionSign", BuildSectionSign)
PLIMSETT_REGISTER_PREFAB("Meta/Bill", BuildBill)
PLIMSETT_REGISTER_PREFAB("Meta/Sheet", BuildSheet)
PLIMSETT_REGISTER_PREFAB("Meta/PrinterSheet", BuildPrinterSheet)
PLIMSETT_REGISTER_PREFAB("Meta/TutorialArrow", BuildTutorialArrow)
PLIMSETT_REGISTER_PREFAB("Meta/TutorialExitMarker", BuildTutorialExitMarker)

}  // namespace game
