#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/data/ContentValidator.h"
#include "tests/support/EngineFixture.h"

namespace {

// A content folder of one level scene, written per test.
class LevelContentCheckTest : public testing_support::EngineTest {
 protected:
  testing_support::TempDir content;
  engine::EngineConfig MakeConfig() override {
    auto c = EngineTest::MakeConfig();
    c.contentDir = content.path();
    return c;
  }
  std::string Validate(const std::string& levelObjects) {
    std::filesystem::create_directories(content.path() + "/scenes");
    std::ofstream(content.path() + "/scenes/build.json") << R"({"scenes": ["level_02.json"]})";
    std::ofstream(content.path() + "/scenes/level_02.json") << R"({"name": "L", "objects": [)" + levelObjects + "]}";
    std::string all;
    for (const auto& e : engine::ContentValidator::ValidateAll().errors) all += e.ToString() + "\n";
    return all;
  }
};

const char* PLAYER = R"({"prefab": "PlayerRig", "name": "Player", "position": [0, 0, 1]},
    {"prefab": "OfficeFloor", "name": "Floor", "position": [0, 0, 5]},
    {"prefab": "OfficeFloor", "name": "Floor2", "position": [0, 0, 15]})";

TEST_F(LevelContentCheckTest, SoundLevelPasses) {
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
  const std::string all = Validate(objects);
  EXPECT_NE(all.find("'Behind'"), std::string::npos) << all;
  EXPECT_NE(all.find("not reachable"), std::string::npos) << all;
}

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

TEST_F(LevelContentCheckTest, LevelWithoutPlayerOrControllerIsRefused) {
  const std::string all = Validate(R"({"prefab": "OfficeEnemy", "name": "E1"})");
  EXPECT_NE(all.find("exactly one LevelController"), std::string::npos) << all;
  EXPECT_NE(all.find("exactly one PlayerComponent"), std::string::npos) << all;
}

}  // namespace
