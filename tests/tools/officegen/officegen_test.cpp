/*
 * Checks that an office description is read into sections, places and zones, that faults in it are
 * reported with the file's name, and that the built scene links them by reference. One sample
 * building serves both the parsing and the scene test; the faults have a table of short texts. The
 * links are the delicate part: the controller refers to places by id, and a printer room refers to
 * the zone it serves.
 */
#include <gtest/gtest.h>

#include <string>

#include "tools/officegen/OfficeDescription.h"
#include "tools/officegen/OfficeScene.h"

using namespace officegen;

namespace {

// A place's id is its section's index followed by its index within the section, so the second
// section starts at 10. A 'zone' line applies to the places after it, across sections too, until
// 'zone -' ends it.
const char* GOOD = R"(name Test Tower
avatar 0 3
exit 0 0
chest 5 4
floor lobby -4 0 4 8
wall -4 0 -4 8
wall -4 8 4 8 low
sign "OPEN OFFICE" 0 8
zone desks
section reward=150
place 00 TyperDesk -2 5 price=50 profit=80 time=4800 money=2x4x5
place 01 TyperDesk 2 5 price=70 profit=80 time=4800
section reward=300
zone -
place 10 PrinterRoom 0 12 price=400 profit=240 time=3000 serves=desks rot=90
)";

TEST(OfficeDescriptionTest, ReadsSectionsPlacesAndZones) {
  auto r = ParseOfficeDescription(GOOD, "t.bld");
  ASSERT_TRUE(r.ok()) << r.errors.front();
  const auto& o = r.office;
  ASSERT_EQ(o.sections.size(), 2u);
  EXPECT_EQ(o.sections[0].reward, 150);
  ASSERT_EQ(o.sections[0].places.size(), 2u);
  const PlaceSetup& p = o.sections[0].places[0];
  EXPECT_EQ(p.zone, "desks");
  // money=2x4x5 gives 2 * 4 * 5 = 40. The product doesn't show which number went to which axis.
  EXPECT_EQ(p.moneyX * p.moneyZ * p.moneyY, 40);
  EXPECT_EQ(o.sections[1].places[0].serves, "desks");
  // Empty because of the 'zone -' before it; without that line this place would still belong to
  // 'desks'.
  EXPECT_EQ(o.sections[1].places[0].zone, "");
  EXPECT_EQ(o.signs.at(0).text, "OPEN OFFICE");
}

TEST(OfficeDescriptionTest, FaultsNameFileAndLine) {
  struct Case {
    std::string text;
    std::string fragment;
  };
  const std::string head = "section\n";
  // Most texts have one 'section' line and a single place. The first place must be 00, so 01 is
  // refused; the blue floor is 5 m by 4 m, and 5 is no multiple of the 4 m tile. The last four
  // faults follow a valid place, so the section itself gives no error.
  const Case cases[] = {
      {"place 00 TyperDesk 0 0 price=1 time=1\n", "before the first 'section'"},
      {head + "place 01 TyperDesk 0 0 price=1 time=1\n", "its id must be '00'"},
      {head + "place 00 Sofa 0 0 price=1 time=1\n", "unknown place kind 'Sofa'"},
      {head + "place 00 TyperDesk 0 0 time=1\n", "needs a price"},
      {head + "place 00 TyperDesk 0 0 price=1\n", "needs the seconds"},
      {head + "place 00 TyperDesk 0 0 price=0 time=1\n", "price must be an integer of at least 1"},
      {head + "place 00 TyperDesk 0 0 price=1 time=1 money=2x0x3\n", "money must be XxZxLAYERS"},
      {head + "place 00 PrinterRoom 0 0 price=1 time=1\n", "serves no zone"},
      {head + "place 00 PrinterRoom 0 0 price=1 time=1 serves=nowhere\n", "no place belongs to zone 'nowhere'"},
      {head + "place 00 TyperDesk 0 0 price=1 time=1 serves=x\n", "only a PrinterRoom serves"},
      {"section\n", "section 0 has no place"},
      {"", "the building has no section"},
      {head + "place 00 TyperDesk 0 0 price=1 time=1\nwall 0 0 3 3\n", "along x or along z"},
      {head + "place 00 TyperDesk 0 0 price=1 time=1\nfloor blue 0 0 5 4\n", "whole 4 m tiles"},
      {head + "place 00 TyperDesk 0 0 price=1 time=1\nsign \"OPEN 0 0\n", "quoted text is not closed"},
      {head + "place 00 TyperDesk 0 0 price=1 time=1\ntable 0 0\n", "unknown statement 'table'"},
  };
  for (const Case& c : cases) {
    auto r = ParseOfficeDescription(c.text, "t.bld");
    ASSERT_FALSE(r.ok()) << c.text;
    bool found = false;
    // One and the same error must hold the fragment and start with the file's name, even for a
    // fault of the whole building such as an empty text.
    for (const auto& e : r.errors) found |= e.find(c.fragment) != std::string::npos && e.rfind("t.bld:", 0) == 0;
    EXPECT_TRUE(found) << c.text << " -> " << r.errors.front();
  }
}

TEST(OfficeSceneTest, SectionsReferToPlacesAndThePrinterRoomServesItsZone) {
  auto r = ParseOfficeDescription(GOOD, "t.bld");
  ASSERT_TRUE(r.ok());
  const auto scene = BuildOfficeScene(r.office);
  const auto& objects = scene["objects"];
  const auto& controller = objects[0]["components"][0];
  EXPECT_EQ(controller["type"], "MetaController");
  // The second section's only place is the printer room, whose id in the scene is its id in the
  // text with "place_" before it.
  EXPECT_EQ(controller["sections"][1]["section"][0]["metaPlace"]["ref"], "place_10");
  EXPECT_EQ(controller["sections"][0]["rewardBucksCount"], 150);
  bool zone = false, printer = false;
  for (const auto& o : objects) {
    if (o.value("id", "") == "zone_desks") {
      zone = true;
      // Both desks were read while the zone was 'desks', so they are children of the zone's
      // object.
      EXPECT_EQ(o["children"].size(), 2u);
      EXPECT_EQ(o["children"][0]["prefab"], "Meta/TyperDesk");
    }
    if (o.value("name", "") == "Rooms") {
      printer = true;
      // serves=desks has become a reference to the zone's object, set as an override on a part
      // inside the place's prefab.
      EXPECT_EQ(o["children"][0]["overrides"]["Bought/PrinterMan"]["PrinterMan"]["zone"]["ref"], "zone_desks");
    }
  }
  // The checks in the loop run only if the objects exist, so these flags make a missing zone or
  // room fail the test.
  EXPECT_TRUE(zone);
  EXPECT_TRUE(printer);
}

}  // namespace
