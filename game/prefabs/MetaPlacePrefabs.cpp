// The office building's places, one prefab per kind: "Meta/TyperDesk", "Meta/ProgrammerDesk",
// "Meta/PrinterRoom", "Meta/MeetingRoom", "Meta/BoardRoom", "Meta/ManagerOffice",
// "Meta/CoffeeCorner", "Meta/ServerRoom". Each root holds a MetaPlace whose first four children
// are its views (locked, buy, no-money, bought); a fifth child cuts the bought furniture's
// footprint out of the navigation mesh, so the printer man walks around it whatever the
// place's state. The printer room's runner serves the drop points below the object its
// "zone" names (set by the scene).

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/data/PrefabLibrary.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/animation/Animator.h"
#include "game/meta/MetaBoughtCollider.h"
#include "game/meta/MetaPlace.h"
#include "game/meta/MetaPlaceTriggers.h"
#include "game/meta/MetaSalePlace.h"
#include "game/meta/Printer.h"
#include "game/meta/PrinterMan.h"
#include "game/meta/PrinterPlace.h"
#include "game/meta/SeatedWorkers.h"
#include "game/meta/Workplaces.h"
#include "game/prefabs/FieldWiring.h"
#include "game/prefabs/MetaPieces.h"
#include "game/prefabs/OfficeDimensions.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;
using engine::Vec3;
using namespace meta_pieces;

// FloorMarking draws fills with a transparent material, so their second argument sets how strongly
// they tint the floor: 0.35 for locked, 0.28 for buy and 0.18 for no-money. Frames use the plain
// unlit material and give no alpha.
const Color LOCKED_FRAME = Color::FromHex(0x8c939c);
const Color LOCKED_FILL = Color::FromHex(0x5b6068, 0.35f);
const Color BUY_FRAME = Color::FromHex(0x3ddc6b);
const Color BUY_FILL = Color::FromHex(0x3ddc6b, 0.28f);
const Color NO_MONEY_FRAME = Color::FromHex(0xff6b5a);
const Color NO_MONEY_FILL = Color::FromHex(0xff4d5a, 0.18f);
const Color PRICE_INK = Color::FromHex(0x1e2a44);
const Color PRICE_RED = Color::FromHex(0xd63a32);
constexpr float SIGN_HEIGHT = 1.25f;

// The four views and the footprint; returns the bought view, hidden until the controller
// sets the place up.
Transform* PlaceViews(GameObject& root, Vec2 size, Vec3 navSize, Vec3 navCenter) {
  root.AddComponent<MetaPlace>();
  // The trigger covers the whole marking and, centred at half of ZONE_HEIGHT, reaches from the
  // floor up to 2.0. A typer desk gets 2.8 by 2.0 by 2.8.
  const Vec3 zoneSize(size.x, ZONE_HEIGHT, size.y);
  const Vec3 zoneCenter(0, ZONE_HEIGHT * 0.5f, 0);
  const Vec3 signAt(0, SIGN_HEIGHT, 0);

  // The views are created in the order MetaPlace expects, before any other child of the root. A
  // new child put between them would shift the ones after it; decoration belongs inside a view.
  GameObject* locked = Child("Locked", root.transform(), {0, 0, 0});
  FloorMarking(locked->transform(), size, LOCKED_FRAME, LOCKED_FILL);
  Prop("Padlock", locked->transform(), "meta_padlock", {0, 0.7f, 0}, 180.0f);

  GameObject* buy = Child("Buy", root.transform(), {0, 0, 0});
  FloorMarking(buy->transform(), size, BUY_FRAME, BUY_FILL);
  buy->AddComponent<MetaSalePlace>();
  PriceSign(buy->transform(), signAt, PRICE_INK);
  // The zone is a child of its view, so it goes on and off with it, and the buy and no-money
  // triggers need not tell each other's state apart.
  GameObject* buyZone = Child("BuyTrigger", buy->transform(), {0, 0, 0});
  Zone(*buyZone, zoneSize, zoneCenter);
  buyZone->AddComponent<MetaBuyPlaceTrigger>();

  GameObject* noMoney = Child("NoMoney", root.transform(), {0, 0, 0});
  FloorMarking(noMoney->transform(), size, NO_MONEY_FRAME, NO_MONEY_FILL);
  PriceSign(noMoney->transform(), signAt, PRICE_RED);
  GameObject* noMoneyZone = Child("NoMoneyTrigger", noMoney->transform(), {0, 0, 0});
  Zone(*noMoneyZone, zoneSize, zoneCenter);
  noMoneyZone->AddComponent<MetaNoMoneyTrigger>();

  GameObject* bought = Child("Bought", root.transform(), {0, 0, 0});
  // A sibling of the views and left out of the loop that hides them, so the hole in the navigation
  // mesh does not depend on which view is shown.
  GameObject* footprint = Child("Footprint", root.transform(), {0, 0, 0});
  NavFootprint(*footprint, navSize, navCenter);

  // The same views are also handed over by field name; the strings must match the fields of
  // Workplaces, where the no-money view is called "notEnoughMoney".
  auto* dev = root.AddComponent<Workplaces>();
  SetRef(*dev, "locked", locked);
  SetRef(*dev, "buy", buy);
  SetRef(*dev, "notEnoughMoney", noMoney);
  SetRef(*dev, "bought", bought);
  // Every view hidden until the controller picks one.
  for (GameObject* view : {locked, buy, noMoney, bought}) view->SetActive(false);
  // Builders fill this view after it has been switched off, so furniture and staff appear only
  // once it is activated.
  return bought->transform();
}

// Furniture that pops in when the place is bought.
GameObject* Piece(const std::string& name, Transform* parent, const char* mesh, Vec3 position, float yaw, Vec3 block) {
  GameObject* go = Furniture(name, parent, mesh, position, yaw, block);
  go->AddComponent<MetaBoughtCollider>();
  return go;
}

void Seat(Transform* parent, const std::string& name, Vec3 at, float yaw) {
  Piece(name, parent, "office_chair", at, yaw, {0.5f, 1.1f, 0.5f});
}

// A desk facing its worker, who sits on its +z side looking towards -z.
void Desk(Transform* bought, Staff kind, const std::string& look, bool autoRemove) {
  // The desk's box spans z -0.6 to 0.2 and the chair's 0.27 to 0.77, which leaves 0.07 between
  // them. Moving either one also means checking the footprint that the callers pass to PlaceViews.
  Piece("Desk", bought, "office_desk", {0, 0, -0.2f}, 180.0f, {1.6f, office::DESK_HEIGHT, 0.8f});
  Seat(bought, "Chair", {0, 0, 0.52f}, 180.0f);
  GameObject* stack = PaperStack(bought, {-0.55f, office::DESK_HEIGHT, -0.05f}, autoRemove);
  // At x -1.35 the point lies outside the footprint, which ends at -0.9, so the printer man can
  // get to it. On the desk itself it would fall in the hole cut from the navigation mesh.
  DropPoint(bought, {-1.35f, 0, 0.2f}, stack);
  // Any kind but Typer is named and equipped as a programmer here, so the function suits just
  // these two.
  GameObject* person = Person(kind == Staff::Typer ? "Typer" : "Programmer", bought, kind, look, {0, 0, 0.56f}, 180.0f);
  if (kind == Staff::Typer) {
    Prop("Monitor", bought, "office_monitor", {0.1f, 0, -0.42f});
    // Only the typer is wired to the stack, which its callers build with autoRemove off. A
    // programmer gets no reference, and its stack is built to lose sheets by itself. Person has
    // added the Typer component for this kind, so the lookup finds it.
    SetRef(*person->GetComponent<game::Typer>(), "paperStack", stack);
  } else {
    Prop("Monitors", bought, "meta_dual_monitor", {0.05f, 0, -0.42f});
    Prop("Bottle", bought, "meta_bottle", {0.62f, 0, -0.1f});
  }
  MoneyPoint(bought, {0.95f, 0, -1.05f});
}

void BuildTyperDesk(GameObject& root) {
  // The footprint covers x -0.9 to 0.9 and z -0.7 to 0.9, the desk and chair with about 0.1 to
  // spare. Its centre height of 0.6 is half of 1.2, which puts its base on the floor.
  Transform* bought = PlaceViews(root, {2.8f, 2.8f}, {1.8f, 1.2f, 1.6f}, {0, 0.6f, 0.1f});
  Desk(bought, Staff::Typer, "clerk", false);
}

// Differs from BuildTyperDesk in the look alone. Desk lays out all four desk prefabs, so a change
// to its positions must suit the sizes given in each of them.
void BuildTyperDeskRed(GameObject& root) {
  Transform* bought = PlaceViews(root, {2.8f, 2.8f}, {1.8f, 1.2f, 1.6f}, {0, 0.6f, 0.1f});
  Desk(bought, Staff::Typer, "clerk_red", false);
}

void BuildProgrammerDesk(GameObject& root) {
  Transform* bought = PlaceViews(root, {2.8f, 2.8f}, {1.8f, 1.2f, 1.6f}, {0, 0.6f, 0.1f});
  Desk(bought, Staff::Programmer, "coder", true);
}

void BuildProgrammerDeskGreen(GameObject& root) {
  Transform* bought = PlaceViews(root, {2.8f, 2.8f}, {1.8f, 1.2f, 1.6f}, {0, 0.6f, 0.1f});
  Desk(bought, Staff::Programmer, "coder_green", true);
}

// The printer on the left, its output table on the right; the runner waits between them.
void BuildPrinterRoom(GameObject& root) {
  // The footprint covers z 0.8 to 2.0, the back of the room where the machines stand, and leaves
  // the front open for the runner.
  Transform* bought = PlaceViews(root, {5.0f, 4.6f}, {4.2f, 1.4f, 1.2f}, {0, 0.7f, 1.4f});
  GameObject* room = bought->gameObject();
  auto* place = room->AddComponent<PrinterPlace>();

  GameObject* printer = Piece("Printer", bought, "meta_printer", {-1.1f, 0, 1.45f}, 180.0f, {1.0f, 1.1f, 0.7f});
  auto* animator = printer->AddComponent<engine::Animator>();
  SetFields(*animator, {{"controller", "animation/controllers/Printer.json"}});
  // In the printer's own space, which is turned by 180 degrees: local z 0.4 comes out at 1.45 -
  // 0.4 = 1.05 in the room, on the side facing the runner.
  GameObject* spawn = Child("SpawnPoint", printer->transform(), {0, 0.66f, 0.4f});
  SetRef(*printer->AddComponent<Printer>(), "spawnPoint", spawn);

  Piece("OutputTable", bought, "meta_output_table", {0.8f, 0, 1.45f}, 180.0f, {1.4f, 0.75f, 0.7f});
  std::vector<GameObject*> points;
  // The points lie at x 0.32, 0.64, 0.96 and 1.28, evenly about the table's centre at 0.8, and at
  // 0.75, the height of the table's box. They are children of the view and not of the table, so
  // moving the table means moving them too.
  for (int i = 0; i < 4; ++i)
    points.push_back(Child("TablePoint" + std::to_string(i + 1), bought, {0.32f + i * 0.32f, 0.75f, 1.45f}));
  SetRefList(*place, "tablePoints", points);
  Piece("PaperShelf", bought, "office_cabinet", {2.1f, 0, 1.6f}, 180.0f, {0.5f, 1.3f, 0.6f});

  // Yaw 0 turns him towards +z, to the machines, unlike the seated staff facing the camera. At z
  // 0.45 he stands 0.35 from the footprint's edge, more than his radius of 0.3, so he starts clear
  // of it.
  GameObject* man = Person("PrinterMan", bought, Staff::PrinterMan, "runner", {-0.1f, 0, 0.45f}, 0.0f);
  auto* agent = man->AddComponent<engine::NavMeshAgent>();
  agent->speed = 3.2f;
  agent->acceleration = 12.0f;
  agent->angularSpeed = 540.0f;
  agent->stoppingDistance = 0.25f;
  agent->radius = 0.3f;
  agent->avoidance = false;
  // Parented to the man so that it travels with him, at 1.08 up and 0.34 in front of his body.
  GameObject* hands = Child("CollectPoint", man->transform(), {0, 1.08f, 0.34f});
  SetRef(*man->GetComponent<PrinterMan>(), "collectPoint", hands);
  MoneyPoint(bought, {-1.6f, 0, -1.4f});
}

// A table in the middle with staff on both long sides and a whiteboard at the back.
void MeetingTable(Transform* bought, int perSide, float length, const std::vector<std::string>& looks) {
  Piece("Table", bought, "meta_meeting_table", {0, 0, 0.2f}, 0.0f, {length, office::DESK_HEIGHT, 1.3f});
  Piece("Whiteboard", bought, "meta_whiteboard", {0, 0, 1.85f}, 180.0f, {1.8f, 2.0f, 0.2f});
  // Each seat gets an equal share of the table's length and sits in the middle of it: length 3.2
  // with 2 a side gives a step of 1.6 and seats at x -0.8 and 0.8; 4.8 with 3 gives -1.6, 0 and
  // 1.6.
  const float step = length / static_cast<float>(perSide);
  size_t who = 0;
  for (int side = 0; side < 2; ++side) {
    const float z = side == 0 ? -0.62f : 1.02f;
    const float yaw = side == 0 ? 0.0f : 180.0f;
    for (int i = 0; i < perSide; ++i) {
      const float x = -length * 0.5f + step * (static_cast<float>(i) + 0.5f);
      // The chair stands 0.1 further from the table than its sitter, at z -0.72 or 1.12. Its box
      // then clears the table's, which spans -0.45 to 0.85, by 0.02.
      Seat(bought, "Chair" + std::to_string(side) + std::to_string(i), {x, 0, z - (side == 0 ? 0.1f : -0.1f)}, yaw);
      // Staff on the far side face the camera; the near side's seats stay free but one.
      if (side == 1 || i == 0) {
        // Looks are handed out in seating order, the one near seat first and then the far side, so
        // perSide + 1 looks fill the table. With fewer, the remaining chairs stay empty; extra
        // ones are not used.
        if (who < looks.size()) Person("Manager" + std::to_string(who), bought, Staff::Manager, looks[who], {x, 0, z}, yaw);
        ++who;
      }
    }
  }
}

void BuildMeetingRoom(GameObject& root) {
  // Three looks for two seats a side: "boss" takes the near seat at x -0.8, and the clerks sit
  // across from him at -0.8 and 0.8.
  Transform* bought = PlaceViews(root, {5.2f, 4.6f}, {4.0f, 1.2f, 2.6f}, {0, 0.6f, 0.3f});
  MeetingTable(bought, 2, 3.2f, {"boss", "clerk", "clerk_red"});
  MoneyPoint(bought, {-1.9f, 0, -1.6f});
}

void BuildBoardRoom(GameObject& root) {
  Transform* bought = PlaceViews(root, {7.0f, 4.8f}, {5.6f, 1.2f, 2.6f}, {0, 0.6f, 0.3f});
  MeetingTable(bought, 3, 4.8f, {"boss", "coder_green", "clerk", "clerk_red"});
  Prop("Plant", bought, "office_plant", {3.1f, 0, 1.8f});
  MoneyPoint(bought, {-2.6f, 0, -1.7f});
}

// The boss's room: a big desk, a leather chair, a bookshelf behind and a sofa aside.
void BuildManagerOffice(GameObject& root) {
  // The footprint is shifted 0.4 towards +x and spans -2.0 to 2.8, because the sofa is on that
  // side. The plant at x -2.2 is a Prop without a box and needs no room in it.
  Transform* bought = PlaceViews(root, {5.6f, 5.0f}, {4.8f, 1.2f, 2.8f}, {0.4f, 0.6f, 0.9f});
  Piece("Desk", bought, "meta_big_desk", {0, 0, 0.4f}, 0.0f, {2.2f, office::DESK_HEIGHT, 1.0f});
  // The desk's box ends at z 0.9 and the chair's begins at 0.91, so the two can only move
  // together.
  Piece("Chair", bought, "meta_leather_chair", {0, 0, 1.22f}, 180.0f, {0.62f, 1.3f, 0.62f});
  Person("Manager", bought, Staff::Manager, "boss", {0, 0, 1.26f}, 180.0f);
  Piece("Bookshelf", bought, "meta_bookshelf", {0.2f, 0, 2.2f}, 180.0f, {1.6f, 2.0f, 0.4f});
  Piece("Sofa", bought, "meta_sofa", {2.2f, 0, 0.6f}, -90.0f, {0.9f, 0.9f, 2.0f});
  Prop("Plant", bought, "office_plant", {-2.2f, 0, 2.0f});
  MoneyPoint(bought, {-1.8f, 0, -1.6f});
}

// Coffee on the counter; a programmer unwinds on the sofa.
void BuildCoffeeCorner(GameObject& root) {
  Transform* bought = PlaceViews(root, {4.4f, 3.6f}, {3.4f, 1.2f, 2.2f}, {0, 0.6f, 0.4f});
  Piece("Counter", bought, "meta_coffee_machine", {-1.1f, 0, 1.2f}, 180.0f, {1.26f, 1.0f, 0.64f});
  Piece("Sofa", bought, "meta_sofa", {0.9f, 0, 1.1f}, 180.0f, {2.0f, 0.9f, 0.9f});
  Piece("CoffeeTable", bought, "meta_coffee_table", {0.9f, 0, 0.1f}, 0.0f, {0.9f, 0.42f, 0.9f});
  // Gets the same components as a programmer at a desk, but there is no paper stack or drop point
  // here, so the printer man has nothing to deliver to this place.
  Person("Programmer", bought, Staff::Programmer, "coder", {0.6f, 0, 1.06f}, 180.0f);
  Prop("Plant", bought, "office_plant", {-1.9f, 0, 0.2f});
  MoneyPoint(bought, {-1.1f, 0, -1.0f});
}

void BuildServerRoom(GameObject& root) {
  // Taller than the other footprints because the racks are 2.0 high; the centre rises to 1.1 to
  // keep the base on the floor. The racks stand at x -1.2, -0.4, 0.4 and 1.2, each 0.7 wide with
  // gaps of 0.1, well within the 3.4 width.
  Transform* bought = PlaceViews(root, {4.4f, 3.8f}, {3.4f, 2.2f, 1.2f}, {0, 1.1f, 1.1f});
  for (int i = 0; i < 4; ++i)
    Piece("Rack" + std::to_string(i + 1), bought, "meta_server_rack", {-1.2f + i * 0.8f, 0, 1.1f}, 180.0f,
          {0.7f, 2.0f, 0.9f});
  MoneyPoint(bought, {0.0f, 0, -0.9f});
}

}  // namespace

// A builder receives only the root, so a look cannot be passed in; that is why the red and green
// desks are prefabs of their own. Whatever asks for a place by name depends on these strings, so a
// renamed one must be changed there too.
PLIMSETT_REGISTER_PREFAB("Meta/TyperDesk", BuildTyperDesk)
PLIMSETT_REGISTER_PREFAB("Meta/TyperDeskRed", BuildTyperDeskRed)
PLIMSETT_REGISTER_PREFAB("Meta/ProgrammerDesk", BuildProgrammerDesk)
PLIMSETT_REGISTER_PREFAB("Meta/ProgrammerDeskGreen", BuildProgrammerDeskGreen)
PLIMSETT_REGISTER_PREFAB("Meta/PrinterRoom", BuildPrinterRoom)
PLIMSETT_REGISTER_PREFAB("Meta/MeetingRoom", BuildMeetingRoom)
PLIMSETT_REGISTER_PREFAB("Meta/BoardRoom", BuildBoardRoom)
PLIMSETT_REGISTER_PREFAB("Meta/ManagerOffice", BuildManagerOffice)
PLIMSETT_REGISTER_PREFAB("Meta/CoffeeCorner", BuildCoffeeCorner)
PLIMSETT_REGISTER_PREFAB("Meta/ServerRoom", BuildServerRoom)

}  // namespace game
