/*
 * Follows navigation bakes through real scene loads: when a bake runs, when its mesh comes into
 * use, when an earlier mesh is taken again, and how faulty settings are reported. The fixture
 * writes a corridor as scene 0 and a small scene with bad settings as scene 1. Tests load them by
 * index, tick the engine, and watch the current mesh together with the counts of bakes started and
 * in progress. A second fixture turns deterministic loading off to check that activation waits for
 * other systems as well.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/data/ContentValidator.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavigationSystem.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// The desk covers x -1.5 to 1.5 of a floor reaching from -3 to 3, so it blocks the straight way
// but can be passed on both sides. The walker starts 0.3 above the floor, which shows later
// whether it was set down on the mesh.
constexpr const char* CORRIDOR = R"({
  "name": "Corridor",
  "settings": {"navigation": {"agentRadius": 0.3, "cellSize": 0.1}},
  "objects": [
    {"name": "Floor", "components": [{"type": "NavMeshWalkable", "size": [6, 0.2, 20], "center": [0, -0.1, 0]}]},
    {"name": "Desk", "position": [0, 0, 2],
     "components": [{"type": "NavMeshObstacle", "size": [3, 0.8, 1], "center": [0, 0.4, 0]}]},
    {"name": "Walker", "position": [0, 0.3, -8], "components": [{"type": "NavMeshAgent", "speed": 2}]}
  ]
})";

// Settings with a value out of range and a misspelt key.
constexpr const char* BAD_SETTINGS = R"({
  "name": "Bad",
  "settings": {"navigation": {"agentRadius": -1, "cellSise": 0.2}},
  "objects": [
    {"name": "Floor", "components": [{"type": "NavMeshWalkable", "size": [6, 0.2, 6], "center": [0, -0.1, 0]}]}
  ]
})";

class SceneBakeTest : public testing_support::OwnContentEngineTest {
 protected:
  // Content first, then the base SetUp, then the build list, whose order fixes the scene indices.
  void SetUp() override {
    Write("scenes/build.json", R"({"scenes": ["corridor.json", "bad.json"]})");
    Write("scenes/corridor.json", CORRIDOR);
    Write("scenes/bad.json", BAD_SETTINGS);
    OwnContentEngineTest::SetUp();
    ASSERT_TRUE(SceneManager::Get().LoadBuildList());
  }
  void Write(const std::string& relative, const std::string& text) { WriteContent(relative, text); }
  NavigationSystem& nav() { return *engine().GetSystem<NavigationSystem>(); }
};

// Another system still preparing the scene.
class HoldBack : public EngineSystem {
 public:
  // Switched by the test from outside. While it is false the scene may be loaded and baked, but
  // not activated.
  bool ready = false;
  const char* SystemName() const override { return "HoldBack"; }
  bool IsReadyToActivate(const Scene&) const override { return ready; }
};

class WindowedLoadTest : public SceneBakeTest {
 protected:
  EngineConfig MakeConfig() override {
    EngineConfig config = SceneBakeTest::MakeConfig();
    config.deterministicLoading = false;  // as the windowed game loads
    return config;
  }
};

TEST_F(SceneBakeTest, ASceneIsBakedWhileItsActivationIsHeldBack) {
  auto op = SceneManager::Get().LoadSceneAsync(0);
  op->SetAllowSceneActivation(false);
  Tick(2);
  // Progress stops at 0.9 while activation is held back; the rest belongs to the activation
  // itself.
  ASSERT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_EQ(nav().navMesh(), nullptr) << "the running scene keeps its own (absent) mesh";
  // The bake runs on a worker while the loading screen waits.
  for (int i = 0; i < 500 && nav().bakesInProgress() > 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(nav().bakesInProgress(), 0);
  // A finished bake is not put to use yet: the mesh changes only with the activation.
  EXPECT_EQ(nav().navMesh(), nullptr);

  op->SetAllowSceneActivation(true);
  Tick();
  ASSERT_TRUE(op->isDone());
  ASSERT_NE(nav().navMesh(), nullptr);
  GameObject* walker = GameObject::Find("Walker");
  ASSERT_NE(walker, nullptr);
  auto* agent = walker->GetComponent<NavMeshAgent>();
  EXPECT_TRUE(agent->isOnNavMesh()) << "placed as it woke, in the activation frame";
  // The scene file puts the walker at a height of 0.3, so a height of 0 means it was moved onto
  // the mesh.
  EXPECT_NEAR(walker->transform()->position().y, 0.0f, 0.01f);

  // The desk is cut out: the walk to the far end goes around it.
  ASSERT_TRUE(agent->SetDestination({0, 0, 8}));
  // The path need not be there at once; up to ten ticks are allowed for it.
  for (int i = 0; i < 10 && !agent->hasPath(); ++i) Tick();
  EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
  const auto corners = agent->pathCorners();
  ASSERT_GE(corners.size(), 3u);
  bool besideTheDesk = false;
  // Half the desk's width plus the agent's radius is 1.8; 0.05 is taken off for the rounding of
  // the grid. One corner at least that far out is enough.
  for (const Vec3& c : corners) besideTheDesk |= std::abs(c.x) >= 1.5f + 0.3f - 0.05f;
  EXPECT_TRUE(besideTheDesk);
}

TEST_F(SceneBakeTest, LoadingTheNextSceneDropsTheOldMesh) {
  SceneManager::Get().LoadScene(0);
  Tick(2);
  ASSERT_NE(nav().navMesh(), nullptr);
  SceneManager::Get().LoadScene(1);
  Tick(2);
  ASSERT_NE(nav().navMesh(), nullptr);
  NavMeshHit hit;
  // The new floor reaches only from z -3 to 3, so a hit near 9 could come only from the old mesh.
  EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 9}, hit, 0.5f)) << "the corridor's far end is not in the new scene";
  EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 0}, hit, 0.5f));
}

TEST_F(SceneBakeTest, ASceneBuiltAgainUnchangedTakesItsEarlierMeshAndAChangedOneIsBakedAnew) {
  SceneManager::Get().LoadScene(0);
  Tick(2);
  // The address is compared below. Getting the same one back, with no further bake counted, shows
  // that the mesh was kept and not made again.
  const NavMeshData* first = nav().navMesh();
  ASSERT_NE(first, nullptr);
  const int bakes = nav().bakesStarted();
  SceneManager::Get().LoadScene(1);
  Tick(2);
  ASSERT_NE(nav().navMesh(), first);
  EXPECT_EQ(nav().bakesStarted(), bakes + 1);
  SceneManager::Get().LoadScene(0);
  Tick(2);
  EXPECT_EQ(nav().navMesh(), first) << "the corridor again, unchanged";
  EXPECT_EQ(nav().bakesStarted(), bakes + 1);
  NavMeshHit hit;
  EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 9}, hit, 0.5f));

  // The desk moved to the far end: its old place is walkable now, the new one cut out.
  std::string moved = CORRIDOR;
  // Nine characters, spelt exactly as in CORRIDOR. The desk then covers z 5.5 to 6.5.
  moved.replace(moved.find("[0, 0, 2]"), 9, "[0, 0, 6]");
  Write("scenes/corridor.json", moved);
  // The corridor is already the active scene. Loading it again reads the changed file, and the
  // changed input must not match the mesh kept from before.
  SceneManager::Get().LoadScene(0);
  Tick(2);
  ASSERT_NE(nav().navMesh(), nullptr);
  EXPECT_EQ(nav().bakesStarted(), bakes + 2);
  EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 2}, hit, 0.1f));
  EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 6}, hit, 0.1f));
}

TEST_F(SceneBakeTest, BadNavigationSettingsAreReportedWithFileAndFieldAndDefaultsUsed) {
  testing_support::LogCapture log;
  SceneManager::Get().LoadScene(1);
  Tick(2);
  EXPECT_TRUE(log.Contains("scenes/bad.json"));
  EXPECT_TRUE(log.Contains("agentRadius"));
  EXPECT_TRUE(log.Contains("cellSise"));
  // A fault in the settings does not cost the scene its mesh.
  ASSERT_NE(nav().navMesh(), nullptr);
  EXPECT_FLOAT_EQ(nav().navMesh()->settings().agentRadius, NavMeshBuildSettings{}.agentRadius);
}

TEST_F(SceneBakeTest, TheContentValidatorReportsNavigationFaults) {
  const ValidationReport report = ContentValidator::ValidateAll();
  int navigationFaults = 0;
  for (const DataError& e : report.errors) {
    // The report covers all content, so other kinds of error are passed over.
    if (e.component != "settings.navigation") continue;
    ++navigationFaults;
    EXPECT_EQ(e.file, "scenes/bad.json");
  }
  // One error for the radius out of range and one for the unknown key; the corridor's settings add
  // none.
  EXPECT_EQ(navigationFaults, 2) << JoinErrors(report.errors);
}

TEST_F(WindowedLoadTest, ActivationWaitsUntilEverySystemIsReadyForTheScene) {
  // The engine takes ownership; the pointer is kept only to switch the system to ready later.
  auto* hold = static_cast<HoldBack*>(engine().AddSystem(std::make_unique<HoldBack>()));
  auto op = SceneManager::Get().LoadScene(0);
  // Loading takes real time here, so the loop both sleeps and ticks, for at most 500 rounds of 5
  // ms.
  for (int i = 0; i < 500 && op->progress() < 0.9f; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    Tick();
  }
  ASSERT_FLOAT_EQ(op->progress(), 0.9f);
  // Waits for the bake first, so that afterwards HoldBack alone can be what keeps the scene from
  // activating.
  for (int i = 0; i < 500 && nav().bakesInProgress() > 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  Tick(3);
  EXPECT_FALSE(op->isDone()) << "held back by the other system";
  hold->ready = true;
  Tick();
  EXPECT_TRUE(op->isDone());
  EXPECT_NE(nav().navMesh(), nullptr);
}

}  // namespace
