#include <gtest/gtest.h>

#include <string>

#include "tools/levelgen/LevelDescription.h"
#include "tools/levelgen/LevelScene.h"

using namespace levelgen;

namespace {

const char* GOOD = R"(# a small level
name Test Hall
room 40
player 0 2
pack
enemy Simple 0 14 pose=Phone
enemy DoubleKick 1.5 15 rot=170
pack
enemy TripleKick -1 30
lookdown 0 22
desk -3.9 10 rot=90
)";

TEST(LevelDescriptionTest, ParsesPacksInOrder) {
  auto r = ParseLevelDescription(GOOD, "t.lvl");
  ASSERT_TRUE(r.ok()) << r.errors.front();
  ASSERT_EQ(r.level.packs.size(), 2u);
  EXPECT_EQ(r.level.packs[0][1].kind, "DoubleKick");
  EXPECT_FLOAT_EQ(r.level.packs[0][1].rot, 170.0f);
  EXPECT_EQ(r.level.packs[0][0].pose, "Phone");
  EXPECT_FLOAT_EQ(r.level.packs[0][0].rot, 180.0f);
  EXPECT_EQ(r.level.lookDowns.size(), 1u);
  EXPECT_EQ(r.level.decorations.size(), 1u);
}

TEST(LevelDescriptionTest, FaultsNameFileAndLine) {
  struct Case { std::string text; std::string fragment; };
  const std::string head = "room 40\nplayer 0 2\n";
  const Case cases[] = {
      {head + "pack\nenemy Simpel 0 10\n", "t.lvl:4: unknown enemy kind 'Simpel'"},
      {head + "enemy Simple 0 10\n", "t.lvl:3: 'enemy' before the first 'pack'"},
      {head + "pack\nenemy Simple 0 10 pose=Dance\n", "t.lvl:4: unknown pose 'Dance'"},
      {head + "pack\nenemy Simple 9 10\n", "t.lvl:4: the enemy at (9, 10) is outside the room"},
      {head + "pack\nenemy Simple 0 1\n", "ahead of the player's start"},
      {head + "pack\npack\nenemy Simple 0 10\n", "pack 1 has no enemies"},
      {head + "pack\nenemy Simple 0 x\n", "x and z must be numbers"},
      {head + "sofa 1 2\n", "unknown statement 'sofa'"},
      {"player 0 2\npack\nenemy Simple 0 10\n", "missing 'room LENGTH'"},
      {head, "at least one pack"},
  };
  for (const auto& c : cases) {
    auto r = ParseLevelDescription(c.text, "t.lvl");
    ASSERT_FALSE(r.ok()) << c.text;
    std::string all;
    for (const auto& e : r.errors) all += e + "\n";
    EXPECT_NE(all.find(c.fragment), std::string::npos) << all;
  }
}

TEST(LevelSceneTest, SceneReferencesEveryEnemyOnceWithItsKind) {
  auto r = ParseLevelDescription(GOOD, "t.lvl");
  ASSERT_TRUE(r.ok());
  const auto scene = BuildLevelScene(r.level, 7);
  EXPECT_EQ(scene["name"], "Level 6: Test Hall");
  const auto& objects = scene["objects"];
  const auto& packs = objects[0]["components"][1]["enemyPacks"];
  ASSERT_EQ(packs.size(), 2u);
  EXPECT_EQ(packs[0]["enemies"][1]["type"], "DoubleKick");
  EXPECT_EQ(packs[1]["enemies"][0]["enemy"]["ref"], "enemy_2_1");
  int enemies = 0, floors = 0;
  bool posed = false;
  for (const auto& o : objects) {
    if (o.value("prefab", "") == ENEMY_PREFAB) {
      ++enemies;
      if (o["id"] == "enemy_1_1")
        posed = o["overrides"][ENEMY_ANIMATIONS_PATH]["EnemyAnimations"]["_animationType"] == "Phone";
    }
    if (o.value("prefab", "") == FLOOR_PREFAB) {
      ++floors;
      EXPECT_EQ(o["tag"], FLOOR_TAG);
    }
  }
  EXPECT_EQ(enemies, 3);
  EXPECT_EQ(floors, 4);  // 40 m of 10 m pieces
  EXPECT_TRUE(posed);
  // Stable text: generating twice gives the same bytes.
  EXPECT_EQ(SceneText(scene), SceneText(BuildLevelScene(r.level, 7)));
}

}  // namespace
