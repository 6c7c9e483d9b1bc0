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
  for (const auto& o : BuildLevelScene(plain.level, 5)["objects"]) EXPECT_EQ(o.value("prefab", "").rfind("BossRoom", 0), std::string::npos);
}

TEST(BossRoomTest, FaultsNameTheLine) {
  struct Case {
    std::string text;
    std::string fragment;
  };
  const Case cases[] = {
      {LEVEL + "bossroom 34\n", "b.lvl:5: 'bossroom' needs look=LOOK"},
      {LEVEL + "bossroom 34 look=Attic\n", "b.lvl:5: 'bossroom' takes look=LOOK with LOOK one of Executive"},
      {LEVEL + "bossroom far look=Vault\n", "b.lvl:5: 'bossroom' needs the z of its doorway"},
      {LEVEL + "bossroom 34 look=Vault\nbossroom 34 look=Vault\n", "b.lvl:6: a level has one boss room (the first is on line 5)"},
      {LEVEL + "bossroom 30 look=Vault\n", "b.lvl:5: the boss room is 16 m deep: with its doorway at 30 the room must be 46 long"},
      {"room 45\nplayer 0 2\npack\nenemy Simple 0 14\nbossroom 29 look=Vault\n", "must be a multiple of 10"},
      {"room 30\nplayer 0 2\npack\nenemy Simple 0 10\nbossroom 14 look=Vault\n", "the corridor before the boss room must be at least 24 m"},
      {"room 50\nplayer 0 2\npack\nenemy Simple 0 36\nbossroom 34 look=Vault\n", "b.lvl:4: the enemy at z = 36 stands in the boss room"},
      {LEVEL + "desk 3 40\nbossroom 34 look=Vault\n", "b.lvl:5: desk at z = 40 stands in the boss room"},
  };
  for (const auto& c : cases) {
    auto r = ParseLevelDescription(c.text, "b.lvl");
    ASSERT_FALSE(r.ok()) << c.text;
    std::string all;
    for (const auto& e : r.errors) all += e + "\n";
    EXPECT_NE(all.find(c.fragment), std::string::npos) << all;
  }
}

}  // namespace
