/*
 * Writes a one-level content folder, runs the content validator over it and compares the joined
 * error text with what each layout should give. The tests build levels from JSON text fragments: a
 * shared player-and-floor part, then enemies and a LevelController whose packs refer to those
 * enemies by id. Sound layouts must give an empty string, and the others must give messages with
 * the wording that a level builder would look for. Besides references and counts, the layouts
 * exercise geometry: walls that block the corridor, and glass floors that lead to a storey below.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/data/ContentValidator.h"
#include "tests/support/EngineFixture.h"

namespace {

// A content folder of one level scene, written per test.
class LevelContentCheckTest : public testing_support::EngineTest {
 protected:
  // MakeConfig reads this folder's path, so the engine has to be configured after this member is
  // constructed. Each test object has its own folder, so level files do not carry over between
  // tests.
  testing_support::TempDir content;
  engine::EngineConfig MakeConfig() override {
    auto c = EngineTest::MakeConfig();
    c.contentDir = content.path();
    return c;
  }
  // Splices the objects into the scene's "objects" array, so the argument has to be a
  // comma-separated list without a trailing comma. Errors come back one per line, and an empty
  // result means that there were none. It can be called again within a test, because existing
  // directories are accepted and opening the files for writing replaces their old text.
  std::string Validate(const std::string& levelObjects) {
    std::filesystem::create_directories(content.path() + "/scenes");
    // Both streams are temporaries, closed at the end of their own statement. That puts the text
    // on disk before ValidateAll reads it; a named stream still open at that point could leave
    // part of it in the buffer.
    std::ofstream(content.path() + "/scenes/build.json") << R"({"scenes": ["level_02.json"]})";
    std::ofstream(content.path() + "/scenes/level_02.json") << R"({"name": "L", "objects": [)" + levelObjects + "]}";
    std::string all;
    for (const auto& e : engine::ContentValidator::ValidateAll().errors) all += e.ToString() + "\n";
    return all;
  }
};

// Has no comma after the last object, so whatever is appended starts with one. An unscaled floor
// is 10 m long around its position: the two cover z = 0 to 10 and z = 10 to 20, one unbroken
// corridor with the player at z = 1.
const char* PLAYER = R"({"prefab": "PlayerRig", "name": "Player", "position": [0, 0, 1]},
    {"prefab": "OfficeFloor", "name": "Floor", "position": [0, 0, 5]},
    {"prefab": "OfficeFloor", "name": "Floor2", "position": [0, 0, 15]})";

TEST_F(LevelContentCheckTest, SoundLevelPasses) {
  // The baseline for the failing layouts: the enemy at z = 14 stands on the second floor piece,
  // the way from z = 1 is open, and the enemy is in exactly one pack. The pack finds it by its id
  // "e1", not by its name.
  const std::string objects = std::string(PLAYER) + R"(,
    {"prefab": "OfficeEnemy", "name": "E1", "id": "e1", "position": [0, 0, 14]},
    {"name": "Level", "components": [{"type": "LevelController", "enemyPacks": [
      {"enemies": [{"enemy": {"ref": "e1"}, "type": "Simple"}]}]}]})";
  EXPECT_EQ(Validate(objects), "");
}

TEST_F(LevelContentCheckTest, EnemyWalledOffFromThePlayerIsReported) {
  // A wall right across the corridor between the player and the enemy.
  const std::string objects = std::string(PLAYER) + R"(,
    {"prefab": "OfficeWall", "name": "Across", "position": [0, 0, 10], "rotation": [0, 90, 0]},
    {"prefab": "OfficeEnemy", "name": "Behind", "id": "e1", "position": [0, 0, 14]},
    {"name": "Level", "components": [{"type": "LevelController", "enemyPacks": [
      {"enemies": [{"enemy": {"ref": "e1"}, "type": "Simple"}]}]}]})";
  // The enemy is correctly listed in a pack and stands on a floor, so the wall at z = 10, between
  // z = 1 and z = 14, is what separates this layout from the sound one.
  const std::string all = Validate(objects);
  EXPECT_NE(all.find("'Behind'"), std::string::npos) << all;
  EXPECT_NE(all.find("not reachable"), std::string::npos) << all;
}

// Puts several faults in one level to show that a single run reports them together: E1 is listed
// twice in the first pack, Forgotten is in no pack, and the second pack is empty. Pack numbers in
// messages count from zero, so the empty one is enemyPacks[1].
TEST_F(LevelContentCheckTest, FaultsAreNamed) {
  const std::string objects = std::string(PLAYER) + R"(,
    {"prefab": "OfficeEnemy", "name": "E1", "id": "e1"},
    {"prefab": "OfficeEnemy", "name": "Forgotten"},
    {"name": "Level", "components": [{"type": "LevelController", "enemyPacks": [
      {"enemies": [{"enemy": {"ref": "e1"}, "type": "Simple"}, {"enemy": {"ref": "e1"}, "type": "Simple"}]},
      {"enemies": []}]}]})";
  const std::string all = Validate(objects);
  EXPECT_NE(all.find("'E1'"), std::string::npos) << all;
  EXPECT_NE(all.find("more than one pack entry"), std::string::npos) << all;
  EXPECT_NE(all.find("enemyPacks[1] has no enemies"), std::string::npos) << all;
  EXPECT_NE(all.find("'Forgotten'"), std::string::npos) << all;
}

// The level holds a lone enemy, so both required objects are absent. Both messages are expected
// from the same run, which means the first failed count must not end the validation.
TEST_F(LevelContentCheckTest, LevelWithoutPlayerOrControllerIsRefused) {
  const std::string all = Validate(R"({"prefab": "OfficeEnemy", "name": "E1"})");
  EXPECT_NE(all.find("exactly one LevelController"), std::string::npos) << all;
  EXPECT_NE(all.find("exactly one PlayerComponent"), std::string::npos) << all;
}

// Storey 0 from z = 0 to 20, its last 6 m glass; storey -1 below from 10 to 40.
std::string TwoStoreys(const std::string& glassAt = "[0, 0, 17]") {
  // With floors 10 m long, "Up" at z = 7 scaled by 1.4 covers 7 ± 7, or 0 to 14. The glass is
  // turned 90 degrees about x, so its y scale of 6 lies along z: at z = 17 it covers 17 ± 3, or 14
  // to 20. The three lower floors join at z = 20 and z = 30, and the first lies under the whole of
  // the glass. Moving glassAt moves only the glass, so the other pieces keep their ranges.
  return R"({"prefab": "PlayerRig", "name": "Player", "position": [0, 0, 1]},
    {"prefab": "OfficeFloor", "name": "Up", "position": [0, 0, 7], "scale": [1, 1, 1.4]},
    {"prefab": "GlassFloor", "name": "Glass", "position": )" + glassAt + R"(, "rotation": [90, 0, 0], "scale": [10, 6, 1]},
    {"prefab": "OfficeFloor", "name": "Down1", "position": [0, -3.5, 15], "tag": "Flor"},
    {"prefab": "OfficeFloor", "name": "Down2", "position": [0, -3.5, 25], "tag": "Flor"},
    {"prefab": "OfficeFloor", "name": "Down3", "position": [0, -3.5, 35], "tag": "Flor"})";
}

// Pack order is the route. The first enemy at z = 10 stands before the glass, which starts at z =
// 14; the second is 3.5 m lower at z = 34, reached by dropping through the glass and walking on
// along the lower floors.
TEST_F(LevelContentCheckTest, AStoreyBelowIsReachedThroughAGlassFloorOnTheWay) {
  const std::string enemies = R"(,
    {"prefab": "OfficeEnemy", "name": "Up1", "id": "e1", "position": [0, 0, 10]},
    {"prefab": "OfficeEnemy", "name": "Down", "id": "e2", "position": [0, -3.5, 34]},
    {"name": "Level", "components": [{"type": "LevelController", "enemyPacks": [
      {"enemies": [{"enemy": {"ref": "e1"}, "type": "Simple"}]},
      {"enemies": [{"enemy": {"ref": "e2"}, "type": "Simple"}]}]}]})";
  EXPECT_EQ(Validate(TwoStoreys() + enemies), "");
}

TEST_F(LevelContentCheckTest, RoutesThatDoNotWorkWithAGlassFloorAreReported) {
  // Back up after the fall: the last enemy stands above again.
  std::string all = Validate(TwoStoreys() + R"(,
    {"prefab": "OfficeEnemy", "name": "Down", "id": "e1", "position": [0, -3.5, 34]},
    {"prefab": "OfficeEnemy", "name": "UpAgain", "id": "e2", "position": [0, 0, 10]},
    {"name": "Level", "components": [{"type": "LevelController", "enemyPacks": [
      {"enemies": [{"enemy": {"ref": "e1"}, "type": "Simple"}]},
      {"enemies": [{"enemy": {"ref": "e2"}, "type": "Simple"}]}]}]})");
  // These are the same two places as in the passing two-storey level with the pack order reversed.
  // Each enemy could be reached on its own, so the fault lies in the order: after the drop there
  // is no way back up.
  EXPECT_NE(all.find("'UpAgain'"), std::string::npos) << all;
  EXPECT_NE(all.find("below the glass floor"), std::string::npos) << all;
  // The way to an enemy above runs over the glass.
  all = Validate(TwoStoreys("[0, 0, 7]") + R"(,
    {"prefab": "OfficeFloor", "name": "Far", "position": [0, 0, 15]},
    {"prefab": "OfficeEnemy", "name": "Beyond", "id": "e1", "position": [0, 0, 16]},
    {"name": "Level", "components": [{"type": "LevelController", "enemyPacks": [
      {"enemies": [{"enemy": {"ref": "e1"}, "type": "Simple"}]}]}]})");
  // Moving the glass to z = 7 makes it cover 4 to 10. The enemy at z = 16 is on the player's own
  // storey, so walking there from z = 1 has to pass over the glass instead of dropping through it.
  EXPECT_NE(all.find("'Beyond'"), std::string::npos) << all;
  EXPECT_NE(all.find("crosses a glass floor"), std::string::npos) << all;
}

// The type in a pack entry sets what the enemy's object must provide. Two plain OfficeEnemy
// objects are listed as Ricochet and Dwarf, which need a throw component and a cannon. The check
// also runs the other way: a cannon placed in the level whose dwarf is in no pack is reported,
// under the path of the child object inside the prefab.
TEST_F(LevelContentCheckTest, SpecialEnemiesWithoutTheirGearAreReported) {
  const std::string all = Validate(std::string(PLAYER) + R"(,
    {"prefab": "OfficeEnemy", "name": "Ball", "id": "e1", "position": [-2, 0, 12]},
    {"prefab": "OfficeEnemy", "name": "Shot", "id": "e2", "position": [2, 0, 12]},
    {"prefab": "CannonDwarf", "name": "Idle Cannon", "position": [0, 0, 16]},
    {"name": "Level", "components": [{"type": "LevelController", "enemyPacks": [
      {"enemies": [{"enemy": {"ref": "e1"}, "type": "Ricochet"}]},
      {"enemies": [{"enemy": {"ref": "e2"}, "type": "Dwarf"}]}]}]})");
  EXPECT_NE(all.find("a Ricochet enemy needs an EnemyThrow"), std::string::npos) << all;
  EXPECT_NE(all.find("rides in a cannon"), std::string::npos) << all;
  EXPECT_NE(all.find("'Idle Cannon/Cannon': the cannon's dwarf is in no pack"), std::string::npos) << all;
}

}  // namespace
