/*
 * Puts path and nearest-point queries to meshes baked from small scenes built in code. The fixture
 * bakes two floors with a gap between them and a wall on the first, and the first two tests query
 * that active mesh. The others build a scene that never becomes active, pass it to BakeScene, look
 * at the mesh or the errors, and discard the scene at the end.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshData.h"
#include "tests/engine/navigation/NavigationFixture.h"

using namespace engine;

namespace {

class QueryTest : public navigation_testing::NavigationTest {
 protected:
  void SetUp() override {
    NavigationTest::SetUp();
    Floor({0, 0, 0}, 10, 10);
    Floor({0, 0, 12}, 10, 10);  // an island two metres beyond the first floor's edge
    // The wall covers x -3 to 3 and z -0.25 to 0.25, which leaves two metres of floor at either
    // end to walk round.
    Obstacle(0, 0, 6, 0.5f);
    ASSERT_TRUE(nav().BakeActiveScene());
  }
};

TEST_F(QueryTest, CalculatePathTellsCompletePartialAndInvalidApart) {
  struct Case {
    const char* what;
    Vec3 from, to;
    bool found;
    NavMeshPathStatus status;
  };
  // A partial path also returns true; only the status tells that it stops short of the goal.
  const Case cases[] = {
      {"around the wall", {0, 0, -3}, {0, 0, 3}, true, NavMeshPathStatus::PathComplete},
      {"to the island", {0, 0, -3}, {0, 0, 12}, true, NavMeshPathStatus::PathPartial},
      {"from off the mesh", {40, 0, 0}, {0, 0, 3}, false, NavMeshPathStatus::PathInvalid},
      {"to off the mesh", {0, 0, -3}, {0, -20, 3}, false, NavMeshPathStatus::PathInvalid},
  };
  for (const Case& c : cases) {
    NavMeshPath path;
    EXPECT_EQ(NavMesh::CalculatePath(c.from, c.to, path), c.found) << c.what;
    EXPECT_EQ(path.status, c.status) << c.what;
    if (!c.found) {
      EXPECT_TRUE(path.corners.empty()) << c.what;
      continue;
    }
    ASSERT_GE(path.corners.size(), 2u) << c.what;
    EXPECT_LT(navigation_testing::Horizontal(path.corners.front(), c.from), 0.01f) << c.what;
  }
  NavMeshPath around;
  NavMesh::CalculatePath({0, 0, -3}, {0, 0, 3}, around);
  // Round the wall's end, at about x = 3.3, the route is some 9.3 long against 6 straight through,
  // so 7 separates the two clearly.
  EXPECT_GT(around.length(), 6.0f + 1.0f) << "longer than the straight line through the wall";
  NavMeshPath partial;
  NavMesh::CalculatePath({0, 0, -3}, {0, 0, 12}, partial);
  EXPECT_LT(partial.corners.back().z, 5.0f) << "ends at the edge of the reachable floor";
}

TEST_F(QueryTest, SamplePositionFindsTheNearestPointWithinTheDistance) {
  NavMeshHit hit;
  ASSERT_TRUE(NavMesh::SamplePosition({2, 1.0f, -2}, hit, 1.5f));
  EXPECT_NEAR(hit.position.y, 0.0f, 0.01f);
  EXPECT_NEAR(hit.distance, 1.0f, 0.02f);
  EXPECT_FALSE(NavMesh::SamplePosition({2, 1.0f, -2}, hit, 0.5f));
  // The same hit was filled by the successful query before, so a miss has to clear the flag.
  EXPECT_FALSE(hit.hit);
  ASSERT_TRUE(NavMesh::SamplePosition({0, 0, 0}, hit, 1.0f)) << "inside the wall: the nearest edge";
  // Half the wall's thickness plus the agent's radius of 0.3. Both sides are equally near, hence
  // the absolute value.
  EXPECT_NEAR(std::abs(hit.position.z), 0.25f + 0.3f, 0.06f);
}

TEST_F(QueryTest, AnUnloadedSceneCanBeBakedAndQueried) {
  // What the content validator does: a built scene that never becomes active.
  auto scene = World::Get().NewScene("Check", -1, "scenes/check.json");
  GameObject* floor = GameObject::Create("Floor", scene.get());
  auto* w = floor->AddComponent<NavMeshWalkable>();
  w->size = {4, 0.2f, 4};
  w->center = {0, -0.1f, 0};
  std::vector<DataError> errors;
  auto mesh = NavMesh::BakeScene(*scene, errors);
  ASSERT_NE(mesh, nullptr);
  EXPECT_TRUE(errors.empty());
  NavMeshPath path;
  EXPECT_TRUE(NavMesh::CalculatePath({-1, 0, -1}, {1, 0, 1}, path, mesh.get()));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
  // The start at z = 8 is off this floor, which ends at z = 2, but on the island of the active
  // mesh. Falling back to that mesh would therefore find a path.
  EXPECT_FALSE(NavMesh::CalculatePath({-1, 0, 8}, {1, 0, 1}, path, mesh.get())) << "the active mesh is not used";
  World::Get().DiscardScene(std::move(scene));
}

TEST_F(QueryTest, ASceneWithoutWalkableGroundHasNoMesh) {
  auto scene = World::Get().NewScene("Empty", -1, "scenes/empty.json");
  GameObject::Create("Camera", scene.get());
  std::vector<DataError> errors;
  // A null mesh has two meanings: without errors there was nothing to bake, with an error the bake
  // was refused.
  EXPECT_EQ(NavMesh::BakeScene(*scene, errors), nullptr);
  EXPECT_TRUE(errors.empty()) << "nothing to bake is not a fault";
  World::Get().DiscardScene(std::move(scene));
}

TEST_F(QueryTest, OversizedGridIsRefusedWithAReason) {
  auto scene = World::Get().NewScene("Huge", -1, "scenes/huge.json");
  // 100 metres in cells of 0.01 make 10,000 cells a side, or 100 million in all.
  scene->SetSettings(nlohmann::json{{"navigation", {{"cellSize", 0.01}}}});
  GameObject* floor = GameObject::Create("Floor", scene.get());
  floor->AddComponent<NavMeshWalkable>()->size = {100, 0.2f, 100};
  std::vector<DataError> errors;
  EXPECT_EQ(NavMesh::BakeScene(*scene, errors), nullptr);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].message.find("cellSize"), std::string::npos) << errors[0].ToString();
  World::Get().DiscardScene(std::move(scene));
}

}  // namespace
