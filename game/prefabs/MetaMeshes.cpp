// The office building's own meshes, built once from simple solids with vertex colours and
// registered as "mesh:meta_NAME". Sizes in metres unless a comment says otherwise; pieces
// stand on y = 0 and face +z before rotation.

#include <cmath>

#include "engine/render/MeshBuilder.h"
#include "engine/render/Primitives.h"
#include "game/prefabs/OfficeDimensions.h"

namespace game::office {
namespace {

using engine::Color;
using engine::MeshBuilder;
using engine::Vec3;

// Builds the fixed meshes of the office and puts their builder functions into the mesh library by
// name. Each builder fills a local MeshBuilder: SetColor chooses the colour for the solids added
// after it, and Build hands back the finished mesh under its name. Boxes are given by centre and
// full size, so a box of height h stands on the floor when its centre is at h / 2; cylinders are
// given by their two end points and a radius. Surface details stick out a few millimetres, since
// faces sharing one plane would flicker. The initialiser of REGISTERED, at the end, links names to
// builders, and the builders share nothing but the colour constants.
const Color WOOD = Color::FromHex(0xb88b5a);
const Color DARK_WOOD = Color::FromHex(0x7a5534);
const Color METAL = Color::FromHex(0x6f747c);
const Color LIGHT_METAL = Color::FromHex(0xb9bec6);
const Color DARK = Color::FromHex(0x2b2d31);
const Color SCREEN = Color::FromHex(0x3d7fd9);
const Color WHITE = Color::FromHex(0xf4f4f0);
const Color BILL_GREEN = Color::FromHex(0x4fae5a);
const Color BILL_DARK = Color::FromHex(0x2f7d3a);
const Color GOLD = Color::FromHex(0xf2c230);

// A bundle of bills, in the money point's own units (the point is scaled down in the scene):
// 1.2 x 0.3 x 0.6, banded in the middle.
std::shared_ptr<engine::Mesh> Bill() {
  MeshBuilder b;
  b.SetColor(BILL_GREEN);
  b.AddRoundedBox({0, 0.15f, 0}, {1.16f, 0.3f, 0.58f}, 0.04f, 1);
  b.SetColor(BILL_DARK);
  // The body's front face is at z = 0.58 / 2 = 0.29 and this panel reaches 0.292 + 0.005 = 0.297,
  // so 0.007 of it shows.
  b.AddBox({0, 0.15f, 0.292f}, {0.7f, 0.2f, 0.01f});
  b.SetColor(Color::FromHex(0xf5e6a8));
  // Slightly larger than the body in height and depth (0.31 against 0.3, 0.59 against 0.58), so
  // the band shows on the top and on both long sides. Its front, at z = 0.295, stays behind the
  // dark panel's 0.297.
  b.AddBox({0, 0.15f, 0}, {0.16f, 0.31f, 0.59f});
  return b.Build("meta_bill");
}

// One sheet in A4 size, 0.21 x 0.297 m, but 8 mm thick, far more than real paper. A pile of these
// needs a step of at least 0.008 m if the sheets are not to sink into each other.
std::shared_ptr<engine::Mesh> Sheet() {
  MeshBuilder b;
  b.SetColor(WHITE);
  b.AddBox({0, 0.004f, 0}, {0.21f, 0.008f, 0.297f});
  return b.Build("meta_sheet");
}

// Floor pad under a money stack, in the point's units (about 1.6 m across once scaled).
std::shared_ptr<engine::Mesh> MoneyPad() {
  MeshBuilder b;
  b.SetColor(Color::FromHex(0x2f6b3a));
  b.AddCylinder({0, 0.0f, 0}, {0, 0.06f, 0}, 2.7f, 28);
  b.SetColor(Color::FromHex(0x4f9f5c));
  // Starts at the top of the lower disc, y = 0.06, and is 0.3 units smaller in radius, which
  // leaves a darker rim around it.
  b.AddCylinder({0, 0.06f, 0}, {0, 0.08f, 0}, 2.4f, 28);
  return b.Build("meta_money_pad");
}

std::shared_ptr<engine::Mesh> Printer() {
  MeshBuilder b;
  b.SetColor(Color::FromHex(0xe3e5e8));
  b.AddRoundedBox({0, 0.45f, 0}, {1.0f, 0.9f, 0.7f}, 0.04f, 2);
  b.SetColor(Color::FromHex(0xc9ccd1));
  b.AddRoundedBox({0, 1.0f, -0.05f}, {0.9f, 0.2f, 0.6f}, 0.03f, 2);
  b.SetColor(DARK);
  b.AddBox({0.3f, 1.02f, 0.26f}, {0.25f, 0.06f, 0.1f});  // control panel
  b.SetColor(Color::FromHex(0x5ad06f));
  // Rests on the control panel, whose top is at 1.02 + 0.03 = 1.05; the light spans 1.05 to 1.07.
  b.AddBox({0.36f, 1.06f, 0.3f}, {0.04f, 0.02f, 0.04f});
  b.SetColor(METAL);
  b.AddBox({0, 0.62f, 0.36f}, {0.6f, 0.04f, 0.08f});  // output slot lip
  // Two thin seams on the front face: the body ends at z = 0.35 and the strips at 0.356.
  b.AddBox({0, 0.2f, 0.351f}, {0.8f, 0.02f, 0.01f});
  b.AddBox({0, 0.4f, 0.351f}, {0.8f, 0.02f, 0.01f});
  return b.Build("meta_printer");
}

std::shared_ptr<engine::Mesh> OutputTable() {
  MeshBuilder b;
  b.SetColor(LIGHT_METAL);
  b.AddBox({0, 0.72f, 0}, {1.4f, 0.06f, 0.7f});
  b.SetColor(METAL);
  // Four legs from the floor to y = 0.7. The top's underside is at 0.72 - 0.03 = 0.69, so the legs
  // run 1 cm into it and leave no gap.
  for (float x : {-0.64f, 0.64f})
    for (float z : {-0.29f, 0.29f}) b.AddBox({x, 0.35f, z}, {0.05f, 0.7f, 0.05f});
  return b.Build("meta_output_table");
}

// Desk height is built into the vertices: the origin is on the floor below the desk, not at the
// foot of the monitors. Placed at the desk's own floor position the screens land on its top;
// adding DESK_HEIGHT again would lift them into the air.
std::shared_ptr<engine::Mesh> DualMonitor() {
  MeshBuilder b;
  b.SetColor(DARK);
  for (float x : {-0.33f, 0.33f}) {
    b.AddBox({x, DESK_HEIGHT + 0.01f, 0}, {0.2f, 0.02f, 0.14f});
    b.AddBox({x, DESK_HEIGHT + 0.13f, -0.02f}, {0.04f, 0.24f, 0.04f});
    b.AddRoundedBox({x, DESK_HEIGHT + 0.36f, 0}, {0.58f, 0.36f, 0.04f}, 0.01f, 2);
  }
  b.SetColor(Color::FromHex(0x1f3a5a));
  // The glowing area reaches z = 0.0235, in front of the casing's face at 0.02 and behind the code
  // lines, which start at 0.024. Moving one of these layers in z means checking the other two.
  for (float x : {-0.33f, 0.33f}) b.AddBox({x, DESK_HEIGHT + 0.37f, 0.021f}, {0.52f, 0.3f, 0.005f});
  b.SetColor(Color::FromHex(0x7de08a));  // lines of code
  for (int i = 0; i < 5; ++i) b.AddBox({-0.38f + (i % 2) * 0.05f, DESK_HEIGHT + 0.27f + i * 0.05f, 0.025f}, {0.3f - (i % 3) * 0.06f, 0.015f, 0.002f});
  return b.Build("meta_dual_monitor");
}

// Like the monitors, modelled at desk height with its origin on the floor.
std::shared_ptr<engine::Mesh> Bottle() {
  MeshBuilder b;
  b.SetColor(Color::FromHex(0x8fd0f5));
  b.AddCylinder({0, DESK_HEIGHT, 0}, {0, DESK_HEIGHT + 0.22f, 0}, 0.035f, 12);
  b.SetColor(Color::FromHex(0x2f66c2));
  b.AddCylinder({0, DESK_HEIGHT + 0.22f, 0}, {0, DESK_HEIGHT + 0.26f, 0}, 0.018f, 10);
  return b.Build("meta_bottle");
}

std::shared_ptr<engine::Mesh> MeetingTable() {
  MeshBuilder b;
  b.SetColor(WOOD);
  b.AddRoundedBox({0, DESK_HEIGHT - 0.03f, 0}, {3.2f, 0.06f, 1.3f}, 0.25f, 4);
  b.SetColor(DARK);
  // The legs stop at DESK_HEIGHT - 0.06, the underside of the 6 cm top. A thicker top would need
  // this figure changed in both legs.
  b.AddCylinder({-1.0f, 0, 0}, {-1.0f, DESK_HEIGHT - 0.06f, 0}, 0.08f, 12);
  b.AddCylinder({1.0f, 0, 0}, {1.0f, DESK_HEIGHT - 0.06f, 0}, 0.08f, 12);
  b.AddCylinder({-1.0f, 0, 0}, {-1.0f, 0.03f, 0}, 0.35f, 16);
  b.AddCylinder({1.0f, 0, 0}, {1.0f, 0.03f, 0}, 0.35f, 16);
  b.SetColor(Color::FromHex(0x333a44));  // a speaker phone in the middle
  b.AddCylinder({0, DESK_HEIGHT, 0}, {0, DESK_HEIGHT + 0.05f, 0}, 0.14f, 16);
  return b.Build("meta_meeting_table");
}

std::shared_ptr<engine::Mesh> BigDesk() {
  MeshBuilder b;
  b.SetColor(DARK_WOOD);
  b.AddRoundedBox({0, DESK_HEIGHT - 0.03f, 0}, {2.2f, 0.06f, 1.0f}, 0.03f, 2);
  // The space under the top is DESK_HEIGHT - 0.06 high, so half of that is the centre of a panel
  // standing on the floor and touching the top. The two side panels use the same sum.
  b.AddBox({0, (DESK_HEIGHT - 0.06f) * 0.5f, -0.46f}, {2.1f, DESK_HEIGHT - 0.06f, 0.06f});  // modesty panel
  b.AddBox({-1.02f, (DESK_HEIGHT - 0.06f) * 0.5f, 0}, {0.06f, DESK_HEIGHT - 0.06f, 0.94f});
  b.AddBox({1.02f, (DESK_HEIGHT - 0.06f) * 0.5f, 0}, {0.06f, DESK_HEIGHT - 0.06f, 0.94f});
  b.SetColor(GOLD);
  b.AddBox({0, DESK_HEIGHT + 0.04f, -0.3f}, {0.36f, 0.06f, 0.08f});  // name plate
  b.SetColor(DARK);
  b.AddBox({0.55f, DESK_HEIGHT + 0.01f, 0.1f}, {0.34f, 0.02f, 0.24f});  // laptop
  b.AddBox({0.55f, DESK_HEIGHT + 0.13f, 0.21f}, {0.34f, 0.22f, 0.01f});
  return b.Build("meta_big_desk");
}

std::shared_ptr<engine::Mesh> LeatherChair() {
  MeshBuilder b;
  b.SetColor(Color::FromHex(0x4a2c23));
  b.AddRoundedBox({0, 0.47f, 0}, {0.62f, 0.12f, 0.6f}, 0.05f, 2);
  // The backrest is on the -z side, so whoever sits here looks towards +z.
  b.AddRoundedBox({0, 0.95f, -0.27f}, {0.6f, 0.85f, 0.1f}, 0.05f, 2);
  b.AddRoundedBox({-0.3f, 0.62f, 0}, {0.08f, 0.2f, 0.5f}, 0.03f, 2);
  b.AddRoundedBox({0.3f, 0.62f, 0}, {0.08f, 0.2f, 0.5f}, 0.03f, 2);
  b.SetColor(DARK);
  b.AddCylinder({0, 0.08f, 0}, {0, 0.41f, 0}, 0.035f, 10);
  for (int i = 0; i < 5; ++i) {
    // 1.2566 is a fifth of a full turn in radians (72 degrees), which spreads five feet evenly on
    // a circle of radius 0.2. Foot 1 lands at x = 0.062, z = 0.190. The count in the loop and this
    // step belong together.
    const float a = i * 1.2566f;
    b.AddBox({std::cos(a) * 0.2f, 0.05f, std::sin(a) * 0.2f}, {0.07f, 0.04f, 0.07f});
  }
  return b.Build("meta_leather_chair");
}

std::shared_ptr<engine::Mesh> Sofa() {
  MeshBuilder b;
  b.SetColor(Color::FromHex(0xd9663f));
  b.AddRoundedBox({0, 0.25f, 0}, {2.0f, 0.3f, 0.85f}, 0.08f, 2);
  b.AddRoundedBox({0, 0.6f, -0.34f}, {2.0f, 0.6f, 0.2f}, 0.08f, 2);
  b.AddRoundedBox({-0.92f, 0.45f, 0}, {0.2f, 0.4f, 0.85f}, 0.08f, 2);
  b.AddRoundedBox({0.92f, 0.45f, 0}, {0.2f, 0.4f, 0.85f}, 0.08f, 2);
  b.SetColor(Color::FromHex(0xf2b134));
  // The back of a cushion is at z = -0.18 - 0.06 = -0.24, exactly the front of the backrest (-0.34
  // + 0.1), so the cushions lean on it without sinking in.
  b.AddRoundedBox({-0.5f, 0.5f, -0.18f}, {0.35f, 0.3f, 0.12f}, 0.05f, 2);  // cushions
  b.AddRoundedBox({0.5f, 0.5f, -0.18f}, {0.35f, 0.3f, 0.12f}, 0.05f, 2);
  return b.Build("meta_sofa");
}

std::shared_ptr<engine::Mesh> CoffeeMachine() {
  MeshBuilder b;
  b.SetColor(Color::FromHex(0x9aa0a8));
  b.AddBox({0, 0.45f, 0}, {1.2f, 0.9f, 0.6f});  // counter
  b.SetColor(DARK_WOOD);
  b.AddBox({0, 0.92f, 0.0f}, {1.26f, 0.04f, 0.64f});
  b.SetColor(Color::FromHex(0x2b2d31));
  // Stands on the worktop, whose upper face is at 0.92 + 0.02 = 0.94; the cups start at the same
  // height.
  b.AddRoundedBox({-0.25f, 1.14f, -0.05f}, {0.34f, 0.4f, 0.34f}, 0.03f, 2);
  b.SetColor(Color::FromHex(0xc8342c));
  b.AddBox({-0.25f, 1.26f, 0.125f}, {0.2f, 0.06f, 0.01f});
  b.SetColor(WHITE);
  for (float x : {0.15f, 0.3f, 0.45f}) b.AddCylinder({x, 0.94f, 0.1f}, {x, 1.04f, 0.1f}, 0.04f, 10);  // cups
  return b.Build("meta_coffee_machine");
}

std::shared_ptr<engine::Mesh> CoffeeTable() {
  MeshBuilder b;
  b.SetColor(Color::FromHex(0xe8e3d8));
  b.AddCylinder({0, 0.38f, 0}, {0, 0.42f, 0}, 0.45f, 20);
  b.SetColor(DARK);
  b.AddCylinder({0, 0, 0}, {0, 0.38f, 0}, 0.05f, 10);
  b.AddCylinder({0, 0, 0}, {0, 0.03f, 0}, 0.25f, 14);
  return b.Build("meta_coffee_table");
}

std::shared_ptr<engine::Mesh> ServerRack() {
  MeshBuilder b;
  b.SetColor(Color::FromHex(0x23262b));
  b.AddBox({0, 1.0f, 0}, {0.7f, 2.0f, 0.9f});
  // Nine units at a pitch of 0.19 m, each 0.15 high, leave 4 cm of the dark case between them. The
  // last is centred at 0.25 + 8 * 0.19 = 1.77 and ends at 1.845, below the 2 m top. A tenth would
  // end at 2.035, above the case.
  for (int i = 0; i < 9; ++i) {
    b.SetColor(Color::FromHex(0x3a3f47));
    b.AddBox({0, 0.25f + i * 0.19f, 0.455f}, {0.62f, 0.15f, 0.01f});
    // Both lights of a unit share one colour: orange for units 0, 3 and 6, green for the other
    // six. The colour has to be set anew in each pass because the unit's front has just changed
    // it.
    b.SetColor(i % 3 == 0 ? Color::FromHex(0xff9f1c) : Color::FromHex(0x3ddc6b));
    b.AddBox({0.24f, 0.25f + i * 0.19f, 0.462f}, {0.04f, 0.03f, 0.005f});
    b.AddBox({0.17f, 0.25f + i * 0.19f, 0.462f}, {0.04f, 0.03f, 0.005f});
  }
  return b.Build("meta_server_rack");
}

std::shared_ptr<engine::Mesh> Bookshelf() {
  MeshBuilder b;
  b.SetColor(DARK_WOOD);
  b.AddBox({0, 1.0f, -0.17f}, {1.6f, 2.0f, 0.04f});
  for (float x : {-0.78f, 0.78f}) b.AddBox({x, 1.0f, 0}, {0.04f, 2.0f, 0.38f});
  // Five boards, 0.49 m apart, centred from y = 0.02 to 1.98. The books below rely on the same
  // pitch.
  for (int i = 0; i < 5; ++i) b.AddBox({0, 0.02f + i * 0.49f, 0}, {1.6f, 0.03f, 0.38f});
  const Color books[] = {Color::FromHex(0xc8342c), Color::FromHex(0x2f56a8), Color::FromHex(0x3e8f47),
                         Color::FromHex(0xf2c230), Color::FromHex(0x6d4c9f)};
  for (int shelf = 0; shelf < 4; ++shelf)
    for (int i = 0; i < 9; ++i) {
      // The factor 3 shifts the colours from shelf to shelf so that equal ones don't line up in
      // columns: shelf 0 starts with colour 0, shelf 1 with 3, shelf 2 with 6 % 5 = 1.
      b.SetColor(books[(shelf * 3 + i) % 5]);
      // Heights cycle through 0.28, 0.32 and 0.36 m. The tallest book on shelf 0 ends at 0.04 +
      // 0.36 = 0.40, clear of the next board's underside at 0.495.
      const float h = 0.28f + 0.04f * ((i + shelf) % 3);
      // Adding h * 0.5 keeps the lower edge of the books on a shelf level whatever their height.
      // That edge is 5 mm above the board, whose top is at 0.035 on the lowest shelf.
      b.AddBox({-0.66f + i * 0.15f, 0.04f + shelf * 0.49f + h * 0.5f, 0.02f}, {0.11f, h, 0.26f});
    }
  return b.Build("meta_bookshelf");
}

std::shared_ptr<engine::Mesh> Whiteboard() {
  MeshBuilder b;
  b.SetColor(LIGHT_METAL);
  b.AddBox({0, 1.45f, 0}, {1.8f, 1.1f, 0.05f});
  b.SetColor(Color::FromHex(0xfcfcfc));
  b.AddBox({0, 1.45f, 0.026f}, {1.7f, 1.0f, 0.005f});
  b.SetColor(Color::FromHex(0x3ba7ff));  // a growth chart
  // The centre rises by 0.08 per bar and the height grows by twice that, so the bars share a base
  // line: 1.05 - 0.06 = 0.99 for bar 0 and 1.37 - 0.38 = 0.99 for bar 4. Their tops climb from
  // 1.11 to 1.75, under the red line at 1.82. Changing one step without the other would tilt the
  // base line.
  for (int i = 0; i < 5; ++i) b.AddBox({-0.6f + i * 0.3f, 1.05f + i * 0.08f, 0.03f}, {0.18f, 0.12f + i * 0.16f, 0.004f});
  b.SetColor(Color::FromHex(0xff4d5a));
  b.AddBox({0.0f, 1.82f, 0.03f}, {1.2f, 0.03f, 0.004f});
  b.SetColor(METAL);
  b.AddBox({-0.8f, 0.45f, 0}, {0.05f, 0.9f, 0.05f});
  b.AddBox({0.8f, 0.45f, 0}, {0.05f, 0.9f, 0.05f});
  return b.Build("meta_whiteboard");
}

std::shared_ptr<engine::Mesh> Padlock() {
  MeshBuilder b;
  b.SetColor(Color::FromHex(0x8c939c));
  for (int i = 0; i <= 8; ++i) {  // the shackle, an arc of short capsules
    // Half a turn cut into nine parts of 20 degrees; each capsule starts where the last one ended,
    // and the round ends close the bends. The loop's limit of 8 and the divisor 9 must change
    // together or the arc won't close. Its ends are at y = 0.3, 3 cm inside the body, whose top is
    // at 0.33.
    const float a0 = 3.14159f * i / 9.0f, a1 = 3.14159f * (i + 1) / 9.0f;
    b.AddCapsule({std::cos(a0) * 0.16f, 0.3f + std::sin(a0) * 0.18f, 0}, {std::cos(a1) * 0.16f, 0.3f + std::sin(a1) * 0.18f, 0},
                 0.04f, 8, 2);
  }
  b.SetColor(Color::FromHex(0xf2c230));
  b.AddRoundedBox({0, 0.16f, 0}, {0.46f, 0.34f, 0.16f}, 0.05f, 2);
  b.SetColor(DARK);
  // The keyhole, a disc with a slot overlapping its lower part, is on the +z face only; it starts
  // inside the body (front at z = 0.08) and ends 1 cm in front of it.
  b.AddCylinder({0, 0.18f, 0.07f}, {0, 0.18f, 0.09f}, 0.05f, 10);
  b.AddBox({0, 0.11f, 0.08f}, {0.03f, 0.08f, 0.02f});
  return b.Build("meta_padlock");
}

// The board behind a price, lying in the XY plane facing -z (read from the camera's side).
std::shared_ptr<engine::Mesh> PriceBoard() {
  MeshBuilder b;
  b.SetColor(Color::FromHex(0x1e2a44));
  // The dark plate is 0.12 larger than the white one both ways, which shows as a 6 cm border. It
  // lies further back, its front at z = 0.005 against -0.02, so from the -z side the white covers
  // its middle.
  b.AddRoundedBox({0, 0, 0.03f}, {1.7f, 0.62f, 0.05f}, 0.12f, 3);
  b.SetColor(Color::FromHex(0xfafaf5));
  b.AddRoundedBox({0, 0, 0.0f}, {1.58f, 0.5f, 0.04f}, 0.1f, 3);
  b.SetColor(METAL);
  // The origin is the centre of the board, not the floor, so the board has to be placed 1.2 m up
  // for the pole's lower end to touch the ground.
  b.AddCylinder({0, -0.3f, 0.04f}, {0, -1.2f, 0.04f}, 0.03f, 8);  // the pole down to the floor
  return b.Build("meta_price_board");
}

// A little bundle of bills for the price board's corner, in metres.
std::shared_ptr<engine::Mesh> BucksIcon() {
  MeshBuilder b;
  b.SetColor(BILL_GREEN);
  b.AddRoundedBox({0, 0, 0}, {0.32f, 0.18f, 0.06f}, 0.02f, 1);
  b.SetColor(Color::FromHex(0xf5e6a8));
  // The details are on the -z face only, the way the price board is read. They are layered towards
  // the viewer: body at z = -0.03, band at -0.0345, disc at -0.036.
  b.AddBox({0, 0, -0.032f}, {0.05f, 0.19f, 0.005f});
  b.SetColor(BILL_DARK);
  b.AddCylinder({0, 0, -0.031f}, {0, 0, -0.036f}, 0.045f, 12);
  return b.Build("meta_bucks_icon");
}

// A unit square frame on the floor (1 x 1, 6 cm wide), scaled to a place's footprint.
std::shared_ptr<engine::Mesh> FloorFrame() {
  MeshBuilder b;
  b.SetColor(Color::White());
  const float w = 0.06f, h = 0.03f;
  b.AddBox({0, h * 0.5f, 0.5f - w * 0.5f}, {1.0f, h, w});
  b.AddBox({0, h * 0.5f, -0.5f + w * 0.5f}, {1.0f, h, w});
  // The side bars are shortened by both bar widths, to 0.88, so they fit between the front and
  // back bars and no corner is built twice. Scaling the frame widens the bars too: at x scale 3
  // these two become 18 cm wide.
  b.AddBox({0.5f - w * 0.5f, h * 0.5f, 0}, {w, h, 1.0f - 2 * w});
  b.AddBox({-0.5f + w * 0.5f, h * 0.5f, 0}, {w, h, 1.0f - 2 * w});
  return b.Build("meta_floor_frame");
}

// Unit square to go with the frame and scaled the same way. It is 1.6 cm high against the frame's
// 3 cm, so the frame still stands out above it where the two overlap.
std::shared_ptr<engine::Mesh> FloorFill() {
  MeshBuilder b;
  b.SetColor(Color::White());
  b.AddBox({0, 0.008f, 0}, {1.0f, 0.016f, 1.0f});
  return b.Build("meta_floor_fill");
}

std::shared_ptr<engine::Mesh> ArrowDown() {
  MeshBuilder b;
  b.SetColor(Color::FromHex(0xffd23f));
  // The tip is at the origin, so the arrow's position is the very spot it points at, and the whole
  // shape rises above it to y = 1.03.
  b.AddCone({0, 0.45f, 0}, {0, 0.0f, 0}, 0.3f, 20);
  b.AddCylinder({0, 0.45f, 0}, {0, 1.0f, 0}, 0.13f, 16);
  b.SetColor(Color::FromHex(0xff9f1c));
  b.AddCylinder({0, 0.99f, 0}, {0, 1.03f, 0}, 0.135f, 16);
  return b.Build("meta_arrow_down");
}

std::shared_ptr<engine::Mesh> ChestBase() {
  MeshBuilder b;
  b.SetColor(Color::FromHex(0x9a5b2e));
  b.AddRoundedBox({0, 0.3f, 0}, {1.1f, 0.6f, 0.7f}, 0.04f, 2);
  b.SetColor(GOLD);
  // Straps 1 cm proud of the body on the top, front and back. The lid's bands have the same x and
  // width, so they continue these lines when the chest is shut.
  for (float x : {-0.4f, 0.4f}) b.AddBox({x, 0.3f, 0}, {0.08f, 0.62f, 0.72f});
  b.AddBox({0, 0.5f, 0.36f}, {0.16f, 0.2f, 0.03f});
  return b.Build("meta_chest_base");
}

// Hinged at its back edge: the origin is at the hinge.
std::shared_ptr<engine::Mesh> ChestLid() {
  MeshBuilder b;
  b.SetColor(Color::FromHex(0x8a4f26));
  // A whole cylinder along x whose axis is 0.35 in front of the hinge, so it covers z = 0 to 0.7,
  // the depth of the base. With the hinge at the base's top back edge (y = 0.6, z = -0.35) the
  // lower half disappears inside the base and only a rounded lid shows.
  b.AddCylinder({-0.55f, 0.0f, 0.35f}, {0.55f, 0.0f, 0.35f}, 0.35f, 18);
  b.SetColor(GOLD);
  for (float x : {-0.4f, 0.4f}) b.AddCylinder({x - 0.04f, 0.0f, 0.35f}, {x + 0.04f, 0.0f, 0.35f}, 0.36f, 18);
  return b.Build("meta_chest_lid");
}

std::shared_ptr<engine::Mesh> GlassDoors() {
  MeshBuilder b;
  b.SetColor(Color::FromHex(0x50565e));
  b.AddBox({-1.3f, 1.25f, 0}, {0.14f, 2.5f, 0.2f});
  b.AddBox({1.3f, 1.25f, 0}, {0.14f, 2.5f, 0.2f});
  // As wide as the outer edges of the posts: 2 * (1.3 + 0.07) = 2.74.
  b.AddBox({0, 2.45f, 0}, {2.74f, 0.14f, 0.2f});
  b.SetColor(Color::FromHex(0x9fd3f0));
  // Each pane is 1.16 wide and centred 0.6 from the middle, which leaves a 4 cm slit between them.
  // Frame and panes are one mesh, so a pane can't swing or slide by itself.
  b.AddBox({-0.6f, 1.18f, 0}, {1.16f, 2.3f, 0.04f});
  b.AddBox({0.6f, 1.18f, 0}, {1.16f, 2.3f, 0.04f});
  b.SetColor(LIGHT_METAL);
  b.AddBox({-0.1f, 1.1f, -0.05f}, {0.04f, 0.5f, 0.04f});
  b.AddBox({0.1f, 1.1f, -0.05f}, {0.04f, 0.5f, 0.04f});
  return b.Build("meta_glass_doors");
}

std::shared_ptr<engine::Mesh> Elevator() {
  MeshBuilder b;
  b.SetColor(Color::FromHex(0x6d6a66));
  b.AddBox({0, 1.4f, 0}, {2.2f, 2.8f, 0.3f});
  b.SetColor(LIGHT_METAL);
  // The doors end 1 cm short of the middle on each side, and the dark line between them is the
  // body showing through.
  b.AddBox({-0.42f, 1.15f, 0.16f}, {0.82f, 2.3f, 0.03f});
  b.AddBox({0.42f, 1.15f, 0.16f}, {0.82f, 2.3f, 0.03f});
  b.SetColor(Color::FromHex(0xffd23f));
  b.AddBox({0, 2.5f, 0.16f}, {0.5f, 0.16f, 0.02f});
  b.SetColor(Color::FromHex(0x2b2d31));
  b.AddCylinder({0.98f, 1.2f, 0.15f}, {0.98f, 1.2f, 0.18f}, 0.05f, 10);
  return b.Build("meta_elevator");
}

std::shared_ptr<engine::Mesh> Reception() {
  MeshBuilder b;
  b.SetColor(Color::FromHex(0xf4f4f0));
  b.AddRoundedBox({0, 0.55f, 0}, {3.0f, 1.1f, 0.7f}, 0.06f, 2);
  b.SetColor(Color::FromHex(0x3ba7ff));
  b.AddBox({0, 0.7f, 0.36f}, {2.6f, 0.18f, 0.02f});
  b.SetColor(DARK_WOOD);
  // The worktop overhangs the body by 5 cm all round and sinks 5 mm into it, from 1.095 against
  // the body's top at 1.1.
  b.AddBox({0, 1.12f, 0}, {3.1f, 0.05f, 0.8f});
  return b.Build("meta_reception");
}

// Door leaf hinged at its left edge: the origin is on the hinge.
std::shared_ptr<engine::Mesh> DoorLeaf() {
  MeshBuilder b;
  b.SetColor(Color::FromHex(0x8a6a48));
  // Centred at x = 0.5 so that the leaf runs from 0 to 1 and a turn about y swings it on its edge.
  // Centring the box would make it spin about its middle.
  b.AddBox({0.5f, 1.05f, 0}, {1.0f, 2.1f, 0.05f});
  b.SetColor(Color::FromHex(0xe0c060));
  // A knob on each face, 12 cm from the free edge. The spheres reach 1.5 cm into the leaf, so they
  // look attached.
  b.AddSphere({0.88f, 1.0f, 0.05f}, 0.04f, 8, 6);
  b.AddSphere({0.88f, 1.0f, -0.05f}, 0.04f, 8, 6);
  return b.Build("meta_door_leaf");
}

// The avatar's money bag, one half (two make the bag): hangs below the hand.
std::shared_ptr<engine::Mesh> BagHalf() {
  MeshBuilder b;
  b.SetColor(Color::FromHex(0xc9a36a));
  // The origin is at the hand, so everything lies below y = 0. The ball's top is at -0.05 and the
  // neck starts at -0.08, inside it.
  b.AddSphere({0, -0.2f, 0}, 0.15f, 14, 10);
  b.SetColor(Color::FromHex(0x8a6a48));
  b.AddCylinder({0, -0.08f, 0}, {0, -0.02f, 0}, 0.07f, 10);
  b.SetColor(BILL_DARK);
  b.AddBox({0, -0.2f, 0.14f}, {0.06f, 0.1f, 0.02f});
  return b.Build("meta_bag_half");
}

// Building shell pieces, one metre long: scaled along x to the length a wall needs.
std::shared_ptr<engine::Mesh> WallUnit() {
  MeshBuilder b;
  b.SetColor(Color::FromHex(0xe8e3d8));
  b.AddBox({0, 1.1f, 0}, {1.0f, 2.2f, 0.2f});
  b.SetColor(Color::FromHex(0x6d6a66));
  b.AddBox({0, 0.06f, 0}, {1.0f, 0.12f, 0.24f});
  b.SetColor(Color::FromHex(0xd0c8b8));
  b.AddBox({0, 2.22f, 0}, {1.0f, 0.06f, 0.24f});
  return b.Build("meta_wall_unit");
}

std::shared_ptr<engine::Mesh> LowWallUnit() {
  MeshBuilder b;
  b.SetColor(Color::FromHex(0xdcd5c6));
  b.AddBox({0, 0.45f, 0}, {1.0f, 0.9f, 0.16f});
  b.SetColor(Color::FromHex(0x8f8a80));
  b.AddBox({0, 0.92f, 0}, {1.0f, 0.05f, 0.22f});
  return b.Build("meta_low_wall_unit");
}

// Checkerboard floor whose walking surface is at y = 0, with the thickness hanging below. Colour a
// goes to the squares where i + j is odd and b2 to the rest, including the corner square 0, 0.
// Four squares a side is an even number, so the pattern carries on across neighbouring tiles set 4
// m apart.
std::shared_ptr<engine::Mesh> FloorTile(const char* name, Color a, Color b2) {
  MeshBuilder b;
  // 4 x 4 m in 1 m squares.
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      b.SetColor((i + j) % 2 ? a : b2);
      // Square centres run from -1.5 to 1.5 in steps of 1, so the tile covers -2 to 2 around its
      // origin.
      b.AddBox({-1.5f + i, -FLOOR_THICKNESS * 0.5f, -1.5f + j}, {1.0f, FLOOR_THICKNESS, 1.0f});
    }
  return b.Build(name);
}

// The lambda runs when the program's globals are initialised, so the names are registered without
// a call from elsewhere. The colour constants stand above it because globals of one source file
// are initialised in the order they are written; between source files no order is promised.
// Nothing reads the flag, so in a static library the linker may drop this object file, and with it
// the registrations, unless something else refers to it.
const bool REGISTERED = [] {
  using engine::MeshLibrary;
  // The function itself is passed, not a finished mesh. The name is written twice, here and in the
  // builder's Build call, so a rename has to change both.
  MeshLibrary::Register("meta_bill", Bill);
  MeshLibrary::Register("meta_sheet", Sheet);
  MeshLibrary::Register("meta_money_pad", MoneyPad);
  MeshLibrary::Register("meta_printer", Printer);
  MeshLibrary::Register("meta_output_table", OutputTable);
  MeshLibrary::Register("meta_dual_monitor", DualMonitor);
  MeshLibrary::Register("meta_bottle", Bottle);
  MeshLibrary::Register("meta_meeting_table", MeetingTable);
  MeshLibrary::Register("meta_big_desk", BigDesk);
  MeshLibrary::Register("meta_leather_chair", LeatherChair);
  MeshLibrary::Register("meta_sofa", Sofa);
  MeshLibrary::Register("meta_coffee_machine", CoffeeMachine);
  MeshLibrary::Register("meta_coffee_table", CoffeeTable);
  MeshLibrary::Register("meta_server_rack", ServerRack);
  MeshLibrary::Register("meta_bookshelf", Bookshelf);
  MeshLibrary::Register("meta_whiteboard", Whiteboard);
  MeshLibrary::Register("meta_padlock", Padlock);
  MeshLibrary::Register("meta_price_board", PriceBoard);
  MeshLibrary::Register("meta_bucks_icon", BucksIcon);
  MeshLibrary::Register("meta_floor_frame", FloorFrame);
  MeshLibrary::Register("meta_floor_fill", FloorFill);
  MeshLibrary::Register("meta_arrow_down", ArrowDown);
  MeshLibrary::Register("meta_chest_base", ChestBase);
  MeshLibrary::Register("meta_chest_lid", ChestLid);
  MeshLibrary::Register("meta_glass_doors", GlassDoors);
  MeshLibrary::Register("meta_elevator", Elevator);
  MeshLibrary::Register("meta_reception", Reception);
  MeshLibrary::Register("meta_door_leaf", DoorLeaf);
  MeshLibrary::Register("meta_bag_half", BagHalf);
  MeshLibrary::Register("meta_wall_unit", WallUnit);
  MeshLibrary::Register("meta_low_wall_unit", LowWallUnit);
  // FloorTile takes arguments, so a small lambda wraps it into the parameterless form the other
  // builders have. The two shades in each pair are close, which keeps the checkerboard faint.
  MeshLibrary::Register("meta_floor_lobby", [] { return FloorTile("meta_floor_lobby", Color::FromHex(0x8f8676), Color::FromHex(0x82796a)); });
  MeshLibrary::Register("meta_floor_street", [] { return FloorTile("meta_floor_street", Color::FromHex(0x5a5f66), Color::FromHex(0x545960)); });
  MeshLibrary::Register("meta_floor_blue", [] { return FloorTile("meta_floor_blue", Color::FromHex(0x6f7b8c), Color::FromHex(0x657183)); });
  MeshLibrary::Register("meta_floor_grey", [] { return FloorTile("meta_floor_grey", Color::FromHex(0x8d9096), Color::FromHex(0x84878d)); });
  MeshLibrary::Register("meta_floor_wood", [] { return FloorTile("meta_floor_wood", Color::FromHex(0xb98f5f), Color::FromHex(0xad8455)); });
  MeshLibrary::Register("meta_floor_green", [] { return FloorTile("meta_floor_green", Color::FromHex(0x6b8f6e), Color::FromHex(0x628566)); });
  return true;
}();

}  // namespace
}  // namespace game::office
