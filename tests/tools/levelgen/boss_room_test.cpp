/*
 * Checks that a 'bossroom' statement is parsed, placed in the scene, and refused when the floor,
 * the way to the door or the things standing there don't fit it. Each test composes a level text
 * and parses it; the first also builds the scene from the result. Faults are matched by a fragment
 * that mostly includes file and line, so the number of lines in the shared texts matters.
 */
#include <gtest/gtest.h>

#include <string>

#include "tools/levelgen/BossRoom.h"
#include "tools/levelgen/LevelDescription.h"
#include "tools/levelgen/LevelScene.h"

using namespace levelgen;

namespace {

const std::string LEVEL = R"(room 50
player 0 2
pack
enemy Simple 0 14
)";

TEST(BossRoomTest, TheRoomStandsAtTheEndOfTheCorridor) {
  auto r = ParseLevelDescription(LEVEL + "bossroom 34 look=Vault\n", "b.lvl");
  ASSERT_TRUE(r.ok()) << r.errors.front();
  ASSERT_TRUE(r.level.bossRoom.has_value());
  EXPECT_FLOAT_EQ(r.level.bossRoom->z, 34.0f);
  const auto scene = BuildLevelScene(r.level, 6);
  const auto& objects = scene["objects"];
  int rooms = 0;
  for (const auto& o : objects)
    if (o.value("prefab", "") == "BossRoomVault") {
      ++rooms;
      EXPECT_EQ(o["position"], nlohmann::ordered_json::array({0.0, 0.0, 34.0}));
    }
  EXPECT_EQ(rooms, 1);
  // Without one, nothing is added.
  auto plain = ParseLevelDescription(LEVEL, "p.lvl");
  // rfind from position 0 finds the name only at the start of the prefab, so this rules out a boss
  // room of any look.
  for (const auto& o : BuildLevelScene(plain.level, 5)["objects"]) EXPECT_EQ(o.value("prefab", "").rfind("BossRoom", 0), std::string::npos);
}

// The route is 5 m wide at first, turns east, north and back west, and only the last area spans x
// = -5 to 5. That area carries both the 10 m wide approach to the door at z = 40 and the room's 16
// m of depth, up to z = 56.
TEST(BossRoomTest, TheWayThereMayTurnAndWidenAsLongAsItMeetsTheDoorAtItsWidth) {
  const std::string level = R"(area -2.5 0 2.5 20
area -2.5 14 14 20
area 8 14 14 36
area -5 30 14 36
area -5 30 5 56
player 0 2
pack
enemy Simple 11 25
bossroom 40 look=Executive
)";
  auto r = ParseLevelDescription(level, "t.lvl");
  ASSERT_TRUE(r.ok()) << r.errors.front();
}

TEST(BossRoomTest, FaultsNameTheLine) {
  struct Case {
    std::string text;
    std::string fragment;
  };
  const std::string tail = "player 0 2\npack\nenemy Simple 0 14\nbossroom 34 look=Vault\n";
  // Floor and way faults name the 'bossroom' line, while a misplaced thing is named by its own
  // line. The room's depth of 16 m explains the numbers: from z = 30 the back is at 46, while the
  // floor runs on to 50. The box at z = 33.5 is refused although the door is at 34, so a strip
  // before the door counts too.
  const Case cases[] = {
      {LEVEL + "bossroom 34\n", "b.lvl:5: 'bossroom' needs look=LOOK"},
      {LEVEL + "bossroom 34 look=Attic\n", "b.lvl:5: 'bossroom' takes look=LOOK with LOOK one of Executive"},
      {LEVEL + "bossroom far look=Vault\n", "b.lvl:5: 'bossroom' needs the z of its doorway"},
      {LEVEL + "bossroom 34 look=Vault\nbossroom 34 look=Vault\n", "b.lvl:6: a level has one boss room (the first is on line 5)"},
      // The floor goes on behind the room's back, or beside it.
      {LEVEL + "bossroom 30 look=Vault\n", "b.lvl:5: the floor ends at the boss room's sides (x = +-5) and back (z = 46)"},
      {"room 50\narea 5 40 9 44\n" + tail, "b.lvl:6: the floor ends at the boss room's sides"},
      // Part of the room has no floor.
      {"room 40\narea -5 40 0 50\n" + tail, "b.lvl:6: the boss room needs floor from x = -5 to 5 and z = 34 to 50"},
      // The way to the door is narrower or wider than the door's partition.
      {"area -3 0 3 34\narea -5 34 5 50\n" + tail, "b.lvl:6: the way to the boss room's door is 10 m wide"},
      {"room 50\narea -8 20 8 34\n" + tail, "b.lvl:6: the way to the boss room's door is 10 m wide"},
      {"room 30\nplayer 0 2\npack\nenemy Simple 0 10\nbossroom 14 look=Vault\n", "stands at least 24 m beyond the player's start"},
      {"room 50\nplayer 0 2\npack\nenemy Simple 0 36\nbossroom 34 look=Vault\n", "b.lvl:4: the enemy at (0, 36) stands in the boss room"},
      {LEVEL + "desk 3 40\nbossroom 34 look=Vault\n", "b.lvl:5: desk at (3, 40) stands in the boss room"},
      {LEVEL + "loose box 0 33.5\nbossroom 34 look=Vault\n", "b.lvl:5: box at (0, 33.5) stands in the boss room"},
      {LEVEL + "glass -5 40 0 40\nbossroom 34 look=Vault\n", "b.lvl:5: a partition stands in the boss room"},
  };
  for (const auto& c : cases) {
    auto r = ParseLevelDescription(c.text, "b.lvl");
    ASSERT_FALSE(r.ok()) << c.text;
    // The errors are joined so that a case passes whichever one holds the fragment, even if the
    // same text causes others.
    std::string all;
    for (const auto& e : r.errors) all += e + "\n";
    EXPECT_NE(all.find(c.fragment), std::string::npos) << all;
  }
}

}  // namespace
