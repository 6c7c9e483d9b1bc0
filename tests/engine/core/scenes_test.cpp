/*
 * Runs scene loading against real files in a temporary folder. The fixture writes three scenes and
 * a build list, starts the engine on that folder and loads the list; a test then asks for a scene
 * by build index and calls Tick, since the swap happens during a frame and not in the call. Checks
 * look at the active index, at objects found by name and at the returned operation.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Singleton.h"
#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

int g_awakes = 0;

class Service : public Component {
  PLIMSETT_COMPONENT(Service)
 public:
  // Static, so it outlives each engine. Being a Ref, it reads absent once its component is
  // destroyed instead of pointing at freed memory.
  static inline Ref<Service> _instance;
  static Service* Instance() { return _instance.get(); }
  void Awake() override {
    // Counted before the singleton check so that duplicates, which do wake up, are included.
    ++g_awakes;
    SingletonAwake(this, _instance);
  }
};
PLIMSETT_REGISTER_COMPONENT(Service)

// Scenes written into a temporary content folder.
class ScenesTest : public testing_support::EngineTest {
 protected:
  testing_support::TempDir content;
  EngineConfig MakeConfig() override {
    auto c = EngineTest::MakeConfig();
    c.contentDir = content.path();
    return c;
  }
  void SetUp() override {
    // Files come first because the engine is pointed at this folder; the build list loads last
    // because it goes through the running engine.
    fs::create_directories(content.path() + "/scenes");
    // The position in the list is the build index: 0 is boot, 1 office, 2 level.
    Write("scenes/build.json", R"({"scenes": ["boot.json", "office.json", "level.json"]})");
    Write("scenes/boot.json", R"({"name": "Boot", "objects": [
        {"name": "Services", "components": [{"type": "Service"}]},
        {"name": "Camera"}]})");
    Write("scenes/office.json", R"({"name": "Office", "objects": [{"name": "Desk"}]})");
    Write("scenes/level.json", R"({"name": "Level", "objects": [
        {"name": "Floor"}, {"name": "Services", "components": [{"type": "Service"}]}]})");
    EngineTest::SetUp();
    g_awakes = 0;
    ASSERT_TRUE(engine().scenes().LoadBuildList());
  }
  void Write(const std::string& rel, const std::string& text) { std::ofstream(content.path() + "/" + rel) << text; }
};

TEST_F(ScenesTest, SingleModeLoadReplacesTheSceneAndKeepsPersistentObjects) {
  engine().scenes().LoadScene(0);
  Tick();
  ASSERT_EQ(engine().scenes().activeSceneBuildIndex(), 0);
  Service* service = Service::Instance();
  ASSERT_NE(service, nullptr);
  Ref<GameObject> camera(GameObject::Find("Camera"));
  ASSERT_TRUE(camera);

  engine().scenes().LoadScene(2);
  Tick();
  EXPECT_EQ(engine().scenes().activeSceneBuildIndex(), 2);
  EXPECT_FALSE(camera) << "objects of the old scene are destroyed";
  EXPECT_NE(GameObject::Find("Floor"), nullptr);
  Tick();  // the duplicate destroys itself at the end of the frame it woke in
  EXPECT_EQ(Service::Instance(), service) << "the first instance survives";
  EXPECT_EQ(FindObjectsOfType<Service>().size(), 1u);
  // One from boot.json and one from the duplicate in level.json.
  EXPECT_EQ(g_awakes, 2);
}

TEST_F(ScenesTest, HeldBackLoadReports09AndActivatesOnlyWhenAllowed) {
  engine().scenes().LoadScene(0);
  Tick();
  auto op = engine().scenes().LoadSceneAsync(1);
  op->SetAllowSceneActivation(false);
  bool completed = false;
  op->completed().Subscribe([&] { completed = true; });
  Tick(10);
  // Ten frames are more than the load needs; it waits at 0.9 and neither completes nor touches the
  // active scene.
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_FALSE(completed);
  EXPECT_EQ(engine().scenes().activeSceneBuildIndex(), 0);
  EXPECT_EQ(GameObject::Find("Desk"), nullptr) << "built objects sleep until activation";
  op->SetAllowSceneActivation(true);
  Tick();
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(completed);
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(engine().scenes().activeSceneBuildIndex(), 1);
  EXPECT_NE(GameObject::Find("Desk"), nullptr);
}

TEST_F(ScenesTest, ReloadingTheActiveSceneBuildsItAfresh) {
  engine().scenes().LoadScene(1);
  Tick();
  Ref<GameObject> desk(GameObject::Find("Desk"));
  engine().scenes().ReloadActiveScene();
  Tick();
  EXPECT_FALSE(desk);
  EXPECT_NE(GameObject::Find("Desk"), nullptr);
  EXPECT_EQ(engine().scenes().activeSceneBuildIndex(), 1);
}

TEST_F(ScenesTest, ABadSceneIsRefusedAndTheCurrentOneStays) {
  engine().scenes().LoadScene(1);
  Tick();
  // Overwritten after the build list was read, so index 2 is still valid and the failure comes
  // from the contents of the file.
  Write("scenes/level.json", R"({"name": "Level", "objects": [{"name": "X", "components": [{"type": "Nope"}]}]})");
  testing_support::LogCapture log;
  auto op = engine().scenes().LoadScene(2);
  Tick();
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(op->failed());
  EXPECT_EQ(engine().scenes().activeSceneBuildIndex(), 1);
  EXPECT_NE(GameObject::Find("Desk"), nullptr);
  EXPECT_TRUE(log.Contains("unknown component type 'Nope'"));
  const auto before = Object::LiveCount();
  // Objects still waiting for deferred destruction would go in this frame and lower the count, so
  // equality shows that none were pending.
  Tick();
  EXPECT_EQ(Object::LiveCount(), before) << "nothing of the refused file is left behind";
}

TEST_F(ScenesTest, UnknownBuildIndexFailsWithoutCrashing) {
  auto op = engine().scenes().LoadScene(17);
  Tick();
  EXPECT_TRUE(op->failed());
  ASSERT_FALSE(op->errors().empty());
  EXPECT_NE(op->errors()[0].message.find("no scene with build index 17"), std::string::npos);
}

}  // namespace
