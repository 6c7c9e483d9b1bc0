/*
 * Checks the path from a level's text to its scene: parsing into packs, areas and hazards, laying
 * out floors and walls, and building the JSON objects. Two sample levels feed most of it: a
 * straight room on one storey, and an L-shaped level with glass, a glass floor and a storey below.
 * Expected counts and lengths are worked out from the coordinates in those texts, so a change to a
 * sample means recalculating them. A table of bad texts covers the error messages.
 */
#include <gtest/gtest.h>

#include <string>

#include "tools/levelgen/FloorPlan.h"
#include "tools/levelgen/LevelDescription.h"
#include "tools/levelgen/LevelScene.h"

using namespace levelgen;

namespace {

// 'room 40' stands for a floor from x = -5 to 5 and z = 0 to 40. The first and last enemies give
// no rot=, which leaves them at the default.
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

// An L: a corridor north, then a room to the east; a glass floor at the corridor's end drops
// the player onto the storey below, where the last pack waits.
const char* TURNING = R"(
area -2 0 2 20 floor=tiles
area -2 20 14 30
glass 2 4 2 12
wall 6 20 6 24
glassfloor 8 24 12 30
area 6 22 14 40 storey=-1
player 0 2
pack
enemy Throw 0 16
pack
enemy Dwarf 4 27 rot=-90
pack
enemy Simple 10 36 storey=-1 carry=polisher
loose mug 1.5 10 on=desk
shatter vase 1 19
swingdoor 6 25 rot=90
)";

// Puts every error on a line of its own, so one search covers them all and a failed check can
// print the full list.
std::string AllErrors(const ParseResult& r) {
  std::string all;
  for (const auto& e : r.errors) all += e + "\n";
  return all;
}

// Returns the first object with that name, or null. The pointer leads into `objects`, so the scene
// must outlive it. Objects without a name are read as having an empty one.
const nlohmann::ordered_json* Named(const nlohmann::ordered_json& objects, const std::string& name) {
  for (const auto& o : objects)
    if (o.value("name", "") == name) return &o;
  return nullptr;
}

TEST(LevelDescriptionTest, ParsesPacksInOrder) {
  auto r = ParseLevelDescription(GOOD, "t.lvl");
  ASSERT_TRUE(r.ok()) << r.errors.front();
  ASSERT_EQ(r.level.packs.size(), 2u);
  EXPECT_EQ(r.level.packs[0][1].kind, "DoubleKick");
  EXPECT_FLOAT_EQ(r.level.packs[0][1].rot, 170.0f);
  EXPECT_EQ(r.level.packs[0][0].pose, "Phone");
  // This enemy has no rot= in the text, so 180 is the default; the one above shows that a given
  // value replaces it.
  EXPECT_FLOAT_EQ(r.level.packs[0][0].rot, 180.0f);
  EXPECT_EQ(r.level.lookDowns.size(), 1u);
  EXPECT_EQ(r.level.decorations.size(), 1u);
  ASSERT_EQ(r.level.areas.size(), 1u);
  // The single area comes from the 'room' statement, not from an 'area' line.
  EXPECT_FLOAT_EQ(r.level.areas[0].rect.x0, -5.0f);
  EXPECT_FLOAT_EQ(r.level.areas[0].rect.z1, 40.0f);
}

TEST(LevelDescriptionTest, ReadsTheHazardsAndStoreys) {
  auto r = ParseLevelDescription(TURNING, "t.lvl");
  ASSERT_TRUE(r.ok()) << AllErrors(r);
  EXPECT_EQ(r.level.areas.size(), 3u);
  EXPECT_EQ(r.level.areas[0].floor, "tiles");
  EXPECT_EQ(r.level.areas[2].storey, -1);
  EXPECT_EQ(r.level.glass.size(), 1u);
  EXPECT_EQ(r.level.walls.size(), 1u);
  EXPECT_EQ(r.level.glassFloors.size(), 1u);
  EXPECT_EQ(r.level.packs[2][0].carry, "polisher");
  EXPECT_EQ(r.level.packs[2][0].storey, -1);
  ASSERT_EQ(r.level.loose.size(), 1u);
  // The mug's line gives only x and z; its height comes from on=desk.
  EXPECT_FLOAT_EQ(r.level.loose[0].y, DESK_TOP);
  EXPECT_EQ(r.level.shatter[0].kind, "vase");
  EXPECT_FLOAT_EQ(r.level.swingDoors[0].rot, 90.0f);
}

TEST(LevelDescriptionTest, FaultsNameFileAndLine) {
  struct Case { std::string text; std::string fragment; };
  const std::string head = "room 40\nplayer 0 2\n";
  // Apart from the fault under test, the texts are kept small, and some have further faults. The
  // enemy at x = 9 is off a floor that ends at 5; the one at z = 4 is only 2 m from the player's
  // start at z = 2. Packs are counted from 1 in messages. The glass floor is refused first for
  // having no lower storey, and in the last case, where there is one, for the enemy at (0, 12)
  // standing on it.
  const Case cases[] = {
      {head + "pack\nenemy Simpel 0 10\n", "t.lvl:4: unknown enemy kind 'Simpel'"},
      {head + "enemy Simple 0 10\n", "t.lvl:3: 'enemy' before the first 'pack'"},
      {head + "pack\nenemy Simple 0 10 pose=Dance\n", "t.lvl:4: unknown pose 'Dance'"},
      {head + "pack\nenemy Simple 9 10\n", "t.lvl:4: the enemy at (9, 10) is not on the floor of storey 0"},
      {head + "pack\nenemy Simple 0 4\n", "at least 6 m from the player's start"},
      {head + "pack\npack\nenemy Simple 0 10\n", "pack 1 has no enemies"},
      {head + "pack\nenemy Simple 0 x\n", "expected a number, got 'x'"},
      {head + "sofa2 1 2\n", "unknown statement 'sofa2'"},
      {"player 0 2\npack\nenemy Simple 0 10\n", "missing floor"},
      {head, "at least one pack"},
      {head + "area 0 0 3.3 8\npack\nenemy Simple 0 10\n", "t.lvl:3: 'area': corners lie on the 0.5 m grid"},
      {head + "wall 0 1 2 3\npack\nenemy Simple 0 10\n", "'wall' runs along x or along z"},
      {head + "glassfloor -2 10 2 14\npack\nenemy Simple 0 30\n", "nothing to land on below the glass floor"},
      {head + "pack\nenemy Simple 0 20 storey=-2\n", "storey must be 0 or -1"},
      {head + "pack\nenemy Dwarf 0 20\nenemy Simple 0 25\n", "a Dwarf is the only enemy of its pack"},
      {head + "pack\nenemy Dwarf 0 20 pose=Phone\n", "a Dwarf rides in its cannon"},
      {head + "pack\nenemy Throw 0 20 carry=polisher\n", "no carry="},
      {head + "pack\nenemy Simple 0 20 carry=mop\n", "unknown carry 'mop'"},
      {head + "loose sofa 0 20\npack\nenemy Simple 0 20\n", "unknown loose kind 'sofa'"},
      {head + "loose mug 0 20 on=shelf\npack\nenemy Simple 0 20\n", "on= takes 'desk'"},
      {head + "area -5 10 5 20 storey=-1\nglassfloor -2 10 2 14\npack\nenemy Simple 0 12\n",
       "an enemy stands on a glass floor"},
  };
  for (const auto& c : cases) {
    auto r = ParseLevelDescription(c.text, "t.lvl");
    ASSERT_FALSE(r.ok()) << c.text;
    const std::string all = AllErrors(r);
    EXPECT_NE(all.find(c.fragment), std::string::npos) << c.text << "\n---\n" << all;
  }
}

TEST(LevelSceneTest, SceneReferencesEveryEnemyOnceWithItsKind) {
  auto r = ParseLevelDescription(GOOD, "t.lvl");
  ASSERT_TRUE(r.ok());
  const auto scene = BuildLevelScene(r.level, 7);
  // The number in the name is one less than the argument, so 7 gives "Level 6".
  EXPECT_EQ(scene["name"], "Level 6: Test Hall");
  const auto& objects = scene["objects"];
  // The controller must be the first object, and its components are found by position: index 1
  // holds the packs and index 2 is the slow motion.
  const auto& components = objects[0]["components"];
  const auto& packs = components[1]["enemyPacks"];
  ASSERT_EQ(packs.size(), 2u);
  EXPECT_EQ(packs[0]["enemies"][1]["type"], "DoubleKick");
  // Ids count packs and enemies from 1 while the arrays count from 0, so the first enemy of the
  // second pack is enemy_2_1.
  EXPECT_EQ(packs[1]["enemies"][0]["enemy"]["ref"], "enemy_2_1");
  EXPECT_EQ(components[2]["type"], "EnemySlowMotion");
  int enemies = 0, floors = 0, walls = 0;
  bool posed = false;
  for (const auto& o : objects) {
    if (o.value("prefab", "") == ENEMY_PREFAB) {
      ++enemies;
      // The first enemy is the one with pose=Phone; its pose reaches the scene as an override on
      // the prefab's animation component.
      if (o["id"] == "enemy_1_1")
        posed = o["overrides"][ENEMY_ANIMATIONS_PATH]["EnemyAnimations"]["_animationType"] == "Phone";
    }
    // One storey: the ground plane holds bodies up, the pieces only show the floor.
    EXPECT_NE(o.value("prefab", ""), FLOOR_PREFAB);
    if (o.value("prefab", "") == FLOOR_TILE_PREFAB) {
      ++floors;
      EXPECT_EQ(o["tag"], FLOOR_TAG);
    }
    if (o.value("prefab", "") == WALL_PREFAB) ++walls;
  }
  const auto* ground = Named(objects, "Ground");
  ASSERT_NE(ground, nullptr);
  EXPECT_EQ((*ground)["prefab"], GROUND_PREFAB);
  EXPECT_EQ((*ground)["tag"], FLOOR_TAG);
  // With a single storey the ground plane is at height 0; a level with a storey below puts it
  // lower.
  EXPECT_FLOAT_EQ((*ground)["position"][1].get<float>(), 0.0f);
  EXPECT_EQ(enemies, 3);
  EXPECT_EQ(floors, 4);  // 40 m of 10 m pieces
  EXPECT_EQ(walls, 4);   // both sides and both ends, each one run
  EXPECT_TRUE(posed);
  // Stable text: generating twice gives the same bytes.
  EXPECT_EQ(SceneText(scene), SceneText(BuildLevelScene(r.level, 7)));
}

// Measures the plan by total wall length and floor area, not by its list of pieces, so the result
// doesn't depend on how runs and rectangles are split. Only the size limit looks at single pieces.
TEST(FloorPlanTest, WallsFollowTheOutlineOfAnLAndGlassReplacesThem) {
  auto r = ParseLevelDescription(TURNING, "t.lvl");
  ASSERT_TRUE(r.ok()) << AllErrors(r);
  const FloorPlan plan = LayOutFloorPlan(r.level);
  float upper = 0.0f, lower = 0.0f;
  bool glassSideWalled = false;
  for (const Segment& s : plan.outline) {
    (s.storey == 0 ? upper : lower) += s.length();
    // Looks for a wall along x = 2 that overlaps the glass between z = 4 and 12. The strict
    // comparisons let the neighbouring walls end exactly at 4 or start at 12.
    if (s.storey == 0 && !s.alongX() && s.rect.x0 == 2.0f && s.rect.z0 < 12.0f && s.rect.z1 > 4.0f) glassSideWalled = true;
  }
  // The L's outline is 4 + 20 + 16 + 10 + 12 + 10 + 2 ... = 2 * (16 + 30) = 92 m, less the 8 m of glass.
  EXPECT_FLOAT_EQ(upper, 92.0f - 8.0f);
  // The lower area runs from x = 6 to 14 and z = 22 to 40, so its outline is 2 * (8 + 18) = 52 m.
  EXPECT_FLOAT_EQ(lower, 2.0f * (8.0f + 18.0f));
  EXPECT_FALSE(glassSideWalled);
  // Every cell of floor is laid once, except under glass; below the glass no ceiling.
  float upperFloor = 0.0f, openBelow = 0.0f;
  for (const FloorPiece& f : plan.floors) {
    const float a = (f.rect.x1 - f.rect.x0) * (f.rect.z1 - f.rect.z0);
    EXPECT_LE(f.rect.x1 - f.rect.x0, MAX_FLOOR_PIECE);
    EXPECT_LE(f.rect.z1 - f.rect.z0, MAX_FLOOR_PIECE);
    if (f.storey == 0) upperFloor += a;
    // A piece without a ceiling may only lie on the lower storey, and together such pieces must
    // match the opening above.
    if (!f.ceiling) {
      EXPECT_EQ(f.storey, -1);
      openBelow += a;
    }
  }
  // The corridor's 80 and the room's 160 square metres, less the 4 by 6 m glass floor, make 216.
  EXPECT_FLOAT_EQ(upperFloor, 4.0f * 20.0f + 16.0f * 10.0f - 4.0f * 6.0f);
  EXPECT_FLOAT_EQ(openBelow, 4.0f * 6.0f);
}

TEST(LevelSceneTest, KindsPickTheirPrefabsAndTheDwarfIsReferencedInItsCannon) {
  auto r = ParseLevelDescription(TURNING, "t.lvl");
  ASSERT_TRUE(r.ok()) << AllErrors(r);
  const auto scene = BuildLevelScene(r.level, 9);
  const auto& objects = scene["objects"];
  const auto& packs = objects[0]["components"][1]["enemyPacks"];
  // The enemy's object is the cannon, so the pack refers to the dwarf by a path inside it: the
  // object's id, a slash, then the child's path.
  EXPECT_EQ(packs[1]["enemies"][0]["enemy"]["ref"], std::string("enemy_2_1/") + DWARF_PATH);
  EXPECT_EQ((*Named(objects, "Enemy 1.1 Throw"))["prefab"], THROWER_PREFAB);
  EXPECT_EQ((*Named(objects, "Enemy 2.1 Dwarf"))["prefab"], CANNON_PREFAB);
  const auto* polisher = Named(objects, "Enemy 3.1 Simple");
  ASSERT_NE(polisher, nullptr);
  // This enemy is of kind Simple; it is carry=polisher that selects another prefab.
  EXPECT_EQ((*polisher)["prefab"], POLISHER_PREFAB);
  EXPECT_FLOAT_EQ((*polisher)["position"][1].get<float>(), -STOREY_HEIGHT);
  const auto* mug = Named(objects, "LooseMug 1");
  ASSERT_NE(mug, nullptr);
  EXPECT_FLOAT_EQ((*mug)["position"][1].get<float>(), DESK_TOP);
  EXPECT_NE(Named(objects, "ShatterVase 1"), nullptr);
  EXPECT_NE(Named(objects, "SwingDoor 1"), nullptr);
  const auto* glassFloor = Named(objects, "Glass Floor 1");
  ASSERT_NE(glassFloor, nullptr);
  // The pane stands upright by default, so it is turned 90 degrees about x to lie flat. Its height
  // of 6 then runs along z, matching the opening from (8, 24) to (12, 30).
  EXPECT_EQ((*glassFloor)["scale"], nlohmann::ordered_json::array({4.0, 6.0, 1.0}));
  EXPECT_EQ((*glassFloor)["rotation"], nlohmann::ordered_json::array({90.0, 0.0, 0.0}));
  EXPECT_NE(Named(objects, "Ceiling 1"), nullptr);
  // 8 m of partition in panes no wider than the limit.
  int panes = 0;
  for (const auto& o : objects)
    if (o.value("prefab", "") == GLASS_PANE_PREFAB) {
      ++panes;
      EXPECT_EQ(o["rotation"][1], 90.0);  // a partition along z turns the pane's width onto z
    }
  // Split evenly, five panes are 1.6 m wide each; four would have to be 2 m.
  EXPECT_EQ(panes, 5);
  // Tiles in the corridor, a floor without ceiling below the glass.
  bool tiles = false, open = false;
  for (const auto& o : objects) {
    const std::string prefab = o.value("prefab", "");
    if (prefab != FLOOR_PREFAB && prefab != FLOOR_TILE_PREFAB) continue;
    // The ground plane lies at storey -1: the pieces there only show the floor; storey 0, with
    // the glass floor's opening in it, stands on solid pieces.
    const float y = o["position"][1].get<float>();
    // Here the two prefabs are told apart by height, whereas a level on one storey uses only the
    // piece that shows the floor.
    EXPECT_EQ(prefab, y < 0.0f ? FLOOR_TILE_PREFAB : FLOOR_PREFAB) << o.dump();
    if (!o.contains("overrides")) continue;
    // The tiled look and the open ceiling are overrides on a piece, not prefabs of their own, so
    // pieces without overrides have been passed over.
    if (o["overrides"].contains("") && o["overrides"][""]["MeshRenderer"]["mesh"] == "mesh:office_floor_tiles") tiles = true;
    if (o["overrides"].contains("Ceiling")) open = true;
  }
  EXPECT_TRUE(tiles);
  EXPECT_TRUE(open);
  const auto* ground = Named(objects, "Ground");
  ASSERT_NE(ground, nullptr);
  // The plane moves down to the lowest storey, where the player lands after falling through the
  // glass.
  EXPECT_FLOAT_EQ((*ground)["position"][1].get<float>(), -STOREY_HEIGHT);
}

}  // namespace
