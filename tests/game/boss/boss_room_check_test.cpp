#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/data/ContentValidator.h"
#include "tests/support/EngineFixture.h"

namespace {

// A content folder with level scenes written per test (the rooms' prefabs are built in code).
class BossRoomCheckTest : public testing_support::EngineTest {
 protected:
  testing_support::TempDir content;
  engine::EngineConfig MakeConfig() override {
    auto c = EngineTest::MakeConfig();
    c.contentDir = content.path();
    return c;
  }
  void SetUp() override {
    std::filesystem::create_directories(content.path() + "/scenes");
    EngineTest::SetUp();
  }
  // Writes scenes/level_NN.json for each (index, objects) and validates. Every level file is
  // checked by its name; the build list names only the first (its second entry would be
  // checked as the office).
  std::string Validate(const std::vector<std::pair<int, std::string>>& levels) {
    std::string first;
    for (const auto& [index, objects] : levels) {
      const std::string name = "level_" + std::string(index < 10 ? "0" : "") + std::to_string(index) + ".json";
      if (first.empty()) first = name;
      std::ofstream(content.path() + "/scenes/" + name) << R"({"name": "L", "objects": [)" + objects + "]}";
    }
    std::ofstream(content.path() + "/scenes/build.json") << R"({"scenes": [")" + first + "\"]}";
    std::string all;
    for (const auto& e : engine::ContentValidator::ValidateAll().errors) all += e.ToString() + "\n";
    return all;
  }
};

// A corridor of 24 m with one enemy, then floor under a room of 16 m.
std::string Corridor(bool room, bool floor = true) {
  std::string s = R"({"prefab": "PlayerRig", "name": "Player", "position": [0, 0, 1]},
    {"prefab": "OfficeEnemy", "name": "E1", "id": "e1", "position": [0, 0, 12]},
    {"name": "Level", "components": [{"type": "LevelController", "enemyPacks": [
      {"enemies": [{"enemy": {"ref": "e1"}, "type": "Simple"}]}]}]})";
  for (int z = 5; z < (floor ? 45 : 25); z += 10)
    s += R"(, {"prefab": "OfficeFloor", "name": "Floor)" + std::to_string(z) + R"(", "position": [0, 0, )" + std::to_string(z) + "]}";
  if (room) s += R"(, {"prefab": "BossRoomVault", "name": "Boss Room", "position": [0, 0, 24]})";
  return s;
}

TEST_F(BossRoomCheckTest, ARoomAtTheBossLevelPasses) {
  EXPECT_EQ(Validate({{6, Corridor(true)}, {7, Corridor(false)}}), "");
}

TEST_F(BossRoomCheckTest, BossRoomsStandAtEveryFifthLevelOnly) {
  const std::string all = Validate({{6, Corridor(false)}, {7, Corridor(true)}});
  EXPECT_NE(all.find("level_06.json: build index 6 is a boss level: it needs a boss room"), std::string::npos) << all;
  EXPECT_NE(all.find("level_07.json: object 'Boss Room/BossMode'"), std::string::npos) << all;
  EXPECT_NE(all.find("only every fifth level"), std::string::npos) << all;
}

TEST_F(BossRoomCheckTest, ARoomThePlayerCannotReachIsReported) {
  const std::string all = Validate({{6, Corridor(true, /*floor=*/false)}});
  EXPECT_NE(all.find("the room's entry"), std::string::npos) << all;
  EXPECT_NE(all.find("cannot be reached"), std::string::npos) << all;
}

TEST_F(BossRoomCheckTest, TwoRoomsInOneLevelAreReported) {
  const std::string all =
      Validate({{6, Corridor(true) + R"(, {"prefab": "BossRoomVault", "name": "Second", "position": [0, 0, 60]})"}});
  EXPECT_NE(all.find("a boss level has one BossModeController, found 2"), std::string::npos) << all;
}

}  // namespace
