/*
 * Assembles the office building's objects from named meshes, boxes, triggers and game components.
 * New objects start in Child, which places them in their parent's space; Prop gives such a child a
 * look, and Furniture gives a Prop a solid box. The larger builders stack these steps and return
 * the object they made, so that the caller can wire it to others: a paper stack, for one, has to
 * exist before the drop point that refers to it. The table of staff looks is built once and shared
 * by later calls.
 */
#include "game/prefabs/MetaPieces.h"

#include <memory>

#include "engine/animation/HumanoidRigBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/ui/TextMesh.h"
#include "game/enemies/EnemyLooks.h"
#include "game/meta/MetaMoneyPoint.h"
#include "game/meta/MetaPaperStack.h"
#include "game/meta/MetaPlacePrice.h"
#include "game/meta/MetaMarkers.h"
#include "game/meta/PrinterMan.h"
#include "game/meta/PrinterSetPaperPoint.h"
#include "game/meta/SeatedWorkers.h"
#include "game/prefabs/FieldWiring.h"
#include "game/prefabs/OfficeMeshes.h"
#include "game/prefabs/OfficePieces.h"

namespace game::meta_pieces {

using engine::Color;
using engine::GameObject;
using engine::Vec3;

GameObject* Child(const std::string& name, engine::Transform* parent, Vec3 position, float yaw) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(position);
  if (yaw != 0.0f) go->transform()->SetLocalEulerAngles({0, yaw, 0});
  return go;
}

GameObject* Prop(const std::string& name, engine::Transform* parent, const char* mesh, Vec3 position, float yaw) {
  GameObject* go = Child(name, parent, position, yaw);
  office::AddLook(*go, mesh);
  return go;
}

GameObject* Furniture(const std::string& name, engine::Transform* parent, const char* mesh, Vec3 position, float yaw,
                      Vec3 blockSize) {
  GameObject* go = Prop(name, parent, mesh, position, yaw);
  auto* box = go->AddComponent<engine::BoxCollider>();
  box->SetSize(blockSize);
  // Raised by half its height so that the box stands on the floor: a block 1.1 high is centred at
  // 0.55 and spans 0 to 1.1. Size and centre are in the object's own space, so the box turns with
  // the yaw.
  box->SetCenter({0, blockSize.y * 0.5f, 0});
  return go;
}

void NavFootprint(GameObject& go, Vec3 size, Vec3 center) {
  auto* o = go.AddComponent<engine::NavMeshObstacle>();
  o->size = size;
  o->center = center;
}

void Zone(GameObject& go, Vec3 size, Vec3 center) { office::AddTrigger(go, size, center); }

namespace {
// Makes a new material on each call, so one marking's fill colour does not depend on another's.
std::shared_ptr<engine::Material> Translucent(const Color& c) {
  return engine::Material::Create("Unlit/Transparent", c);
}
}  // namespace

// Both meshes are stretched to the wanted size, with size.y going to the z axis and the height
// left at 1. The fill lies 0.005 above the frame so that the two flat surfaces do not flicker
// where they overlap.
void FloorMarking(engine::Transform* parent, engine::Vec2 size, Color frame, Color fill) {
  GameObject* fillGo = Child("Fill", parent, {0, 0.005f, 0});
  fillGo->transform()->SetLocalScale({size.x, 1.0f, size.y});
  auto* fr = fillGo->AddComponent<engine::MeshRenderer>();
  fr->SetMesh(engine::MeshLibrary::Get("meta_floor_fill"));
  fr->SetSharedMaterial(Translucent(fill));
  fr->castShadows = false;
  GameObject* frameGo = Child("Frame", parent, {0, 0.0f, 0});
  frameGo->transform()->SetLocalScale({size.x, 1.0f, size.y});
  auto* r = office::AddLook(*frameGo, "meta_floor_frame", false, false);
  // Replaces the material AddLook gave the mesh, as the frame takes its colour from the argument.
  r->SetSharedMaterial(engine::Material::Create("Unlit", frame));
}

namespace {

struct LookRow {
  const char* name;
  LookColours colours;
};

// Searches the rows in order and falls back to the first, "clerk", when no name matches, so a
// misspelt look shows up as clerk colours and not as an error. The table is static, which keeps
// the returned reference valid after the call.
const LookColours& LookNamed(const std::string& name) {
  static const LookRow looks[] = {
      {"clerk", {Color::FromHex(0xf1c7a3), Color::FromHex(0x5a3b22), Color::FromHex(0xf4f4f0), Color::FromHex(0x2f56a8),
                 Color::FromHex(0x3b3f47), Color::FromHex(0x1d1d1f)}},
      {"clerk_red", {Color::FromHex(0xe9b894), Color::FromHex(0xc8401e), Color::FromHex(0x2f8f7a), Color::FromHex(0x2f8f7a),
                     Color::FromHex(0x2f8f7a), Color::FromHex(0x1d1d1f), true}},
      {"coder", {Color::FromHex(0xc99a74), Color::FromHex(0x1d1d1f), Color::FromHex(0x3e4a5c), Color::FromHex(0x3e4a5c),
                 Color::FromHex(0x2c5aa0), Color::FromHex(0xf4f4f0)}},
      {"coder_green", {Color::FromHex(0xf1c7a3), Color::FromHex(0xe0b24a), Color::FromHex(0x3e8f47), Color::FromHex(0x3e8f47),
                       Color::FromHex(0x3b3f47), Color::FromHex(0xf4f4f0), true}},
      {"boss", {Color::FromHex(0xe9b894), Color::FromHex(0x9a9a9a), Color::FromHex(0x2b2d31), Color::FromHex(0xc8342c),
                Color::FromHex(0x2b2d31), Color::FromHex(0x1d1d1f)}},
      {"runner", {Color::FromHex(0xf1c7a3), Color::FromHex(0x7a4a22), Color::FromHex(0xff9f1c), Color::FromHex(0xff9f1c),
                  Color::FromHex(0x2f56a8), Color::FromHex(0x1d1d1f)}},
      {"avatar", {Color::FromHex(0xf1c7a3), Color::FromHex(0x2b1a10), Color::FromHex(0xffd23f), Color::FromHex(0x1e2a44),
                  Color::FromHex(0x1e2a44), Color::FromHex(0xf4f4f0)}},
  };
  for (const auto& l : looks)
    if (name == l.name) return l.colours;
  return looks[0].colours;
}

const char* ControllerOf(Staff kind) {
  switch (kind) {
    case Staff::Typer: return "animation/controllers/Typer.json";
    case Staff::Programmer: return "animation/controllers/Programmer.json";
    case Staff::Manager: return "animation/controllers/Manager.json";
    case Staff::PrinterMan: return "animation/controllers/PrinterMan.json";
  }
  // Reached only by a value outside the four kinds; a new kind needs a case here and another in
  // Person.
  return "";
}

}  // namespace

// Builds a figure from separate rigid meshes, one renderer per bone, which follow the bones as the
// animator moves them. The rig comes first because the loop reads the bones it fills in. The
// worker component is chosen by kind, and callers fetch it from the returned object to wire it.
GameObject* Person(const std::string& name, engine::Transform* parent, Staff kind, const std::string& look, Vec3 position,
                   float yaw) {
  GameObject* person = Child(name, parent, position, yaw);
  engine::HumanoidRig rig;
  engine::HumanoidRigBuilder::BuildAnimated(*person, ControllerOf(kind), &rig);
  const BoneMeshes& meshes = CustomLookMeshes(look, LookNamed(look));
  for (int i = 0; i < engine::HUMANOID_BONE_COUNT; ++i) {
    auto* r = rig.bones[static_cast<size_t>(i)]->gameObject()->AddComponent<engine::MeshRenderer>();
    r->SetMesh(meshes[static_cast<size_t>(i)]);
    // The colours went into the meshes through CustomLookMeshes, so every bone can use the same
    // material whatever the look.
    r->SetSharedMaterial(office::VertexColourMaterial());
  }
  switch (kind) {
    case Staff::Typer: person->AddComponent<Typer>(); break;
    case Staff::Programmer: person->AddComponent<Programmer>(); break;
    case Staff::Manager: person->AddComponent<Manager>(); break;
    case Staff::PrinterMan: person->AddComponent<PrinterMan>(); break;
  }
  // The printer man walks about and has no seat, so he alone gets no MetaWorkPlace.
  if (kind != Staff::PrinterMan) person->AddComponent<MetaWorkPlace>();
  return person;
}

GameObject* PriceSign(engine::Transform* parent, Vec3 position, Color priceColor) {
  GameObject* sign = Child("Sign", parent, position);
  // Tilted back to face the camera looking down on the building.
  sign->transform()->SetLocalEulerAngles({48, 0, 0});
  office::AddLook(*sign, "meta_price_board", false);
  sign->AddComponent<MetaPlacePrice>();
  // The icon and the price sit 0.03 in front of the board on its -z side, so they are not hidden
  // in it. As children of the sign they share its tilt.
  Prop("Bucks", sign->transform(), "meta_bucks_icon", {-0.5f, 0, -0.03f});
  GameObject* price = Child("Price", sign->transform(), {0.17f, 0, -0.03f});
  auto* text = price->AddComponent<engine::ui::TextMesh>();
  // The "0" is a placeholder until the real price is written.
  SetFields(*text, {{"text", "0"}, {"characterSize", 0.42f}, {"pixelSize", 72}, {"outlineWidth", 0}});
  text->SetColor(priceColor);
  return sign;
}

GameObject* MoneyPoint(engine::Transform* parent, Vec3 position) {
  GameObject* point = Child("MoneyPoint", parent, position);
  point->transform()->SetLocalScale(Vec3(MONEY_POINT_SCALE));
  point->AddComponent<MetaMoneyPoint>();
  GameObject* center = Child("Center", point->transform(), {0, 0, 0});
  // Undoes the parent's scale for the zone: with 0.22, s is about 4.55, so 1.5 * s is about 6.82
  // in local units and 1.5 again in the world. Without it the zone would be only 0.33 wide.
  const float s = 1.0f / MONEY_POINT_SCALE;
  Zone(*center, {1.5f * s, ZONE_HEIGHT * s, 1.5f * s}, {0, ZONE_HEIGHT * 0.5f * s, 0});
  auto* pad = office::AddLook(*center, "meta_money_pad", false);
  pad->receiveShadows = true;
  return point;
}

GameObject* PaperStack(engine::Transform* parent, Vec3 position, bool autoRemove) {
  GameObject* stack = Child("PaperStack", parent, position);
  SetFields(*stack->AddComponent<MetaPaperStack>(), {{"autoRemovePaper", autoRemove}});
  return stack;
}

// Takes the stack already built, since the point only holds a reference to it and creates none
// itself.
GameObject* DropPoint(engine::Transform* parent, Vec3 position, GameObject* paperStack) {
  GameObject* point = Child("DropPoint", parent, position);
  SetRef(*point->AddComponent<PrinterSetPaperPoint>(), "paperStack", paperStack);
  return point;
}

}  // namespace game::meta_pieces
