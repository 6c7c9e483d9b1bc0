/*
 * Checks that preference values saved while a scene is being set up reach the disk in one flush
 * after its objects have started, or when the engine stops before that. A component saves one key
 * in Awake and another in Start, and the fixture writes two small scenes that carry it. The tests
 * then advance frame by frame and compare the live store, which holds a key as soon as it is set,
 * with the file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/prefs/PreferenceStore.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Writes a default in Awake and another in Start, each flushed at once, as the game's saved
// values do when first read.
class WritesDefaults : public Component {
  PLIMSETT_COMPONENT(WritesDefaults)
 public:
  void Awake() override { Write("Awake." + gameObject()->name()); }
  void Start() override { Write("Start." + gameObject()->name()); }

 private:
  // Save follows every write, so if flushes were not held during set-up the file would exist after
  // the first Awake.
  static void Write(const std::string& key) {
    PreferenceStore& p = PreferenceStore::Get();
    p.SetInt(key, 1);
    p.Save();
  }
};
PLIMSETT_REGISTER_COMPONENT(WritesDefaults)

class SceneSetUpFlushTest : public testing_support::EngineTest {
 protected:
  testing_support::TempDir content;
  EngineConfig MakeConfig() override {
    auto c = EngineTest::MakeConfig();
    c.contentDir = content.path();
    return c;
  }
  void SetUp() override {
    // The folder comes first because an ofstream creates no directories, and the scene files must
    // be there before LoadBuildList reads them.
    fs::create_directories(content.path() + "/scenes");
    Write("scenes/build.json", R"({"scenes": ["first.json", "second.json"]})");
    Write("scenes/first.json", R"({"name": "First", "objects": [
        {"name": "A", "components": [{"type": "WritesDefaults"}]},
        {"name": "B", "components": [{"type": "WritesDefaults"}]}]})");
    Write("scenes/second.json", R"({"name": "Second", "objects": [
        {"name": "C", "components": [{"type": "WritesDefaults"}]}]})");
    EngineTest::SetUp();
    ASSERT_TRUE(engine().scenes().LoadBuildList());
  }
  void Write(const std::string& rel, const std::string& text) { std::ofstream(content.path() + "/" + rel) << text; }
  std::string filePath() const { return dataDir() + "/" + PreferenceStore::FILE_NAME; }
  // Reads the file into a second store, so a key that is only in the live store's memory does not
  // count.
  bool OnDisk(const std::string& key) {
    PreferenceStore fresh(filePath());
    fresh.Load();
    return fresh.HasKey(key);
  }
};

TEST_F(SceneSetUpFlushTest, WhatAScenesObjectsWriteAsTheyWakeAndStartReachesTheDiskTogether) {
  engine().scenes().LoadScene(0);
  Tick();  // the scene activates at the end of this frame: its objects wake
  EXPECT_TRUE(PreferenceStore::Get().HasKey("Awake.A"));
  EXPECT_FALSE(fs::exists(filePath())) << "the set-up's writes are held until its objects have started";
  Tick();  // they start, then the held flush is made
  for (const char* key : {"Awake.A", "Awake.B", "Start.A", "Start.B"}) EXPECT_TRUE(OnDisk(key)) << key;
  EXPECT_FALSE(PreferenceStore::Get().hasUnsavedChanges());

  engine().scenes().LoadScene(1);
  Tick();
  // The file exists since the first scene, so here a missing key, not a missing file, shows that
  // the flush is still held.
  EXPECT_FALSE(OnDisk("Awake.C"));
  Tick();
  EXPECT_TRUE(OnDisk("Awake.C"));
  EXPECT_TRUE(OnDisk("Start.C"));
}

TEST_F(SceneSetUpFlushTest, AHeldFlushIsMadeWhenTheEngineStopsFirst) {
  engine().scenes().LoadScene(0);
  Tick();
  RestartEngine();  // stops before the scene's first frame
  // Only the Awake keys are looked for, since no second Tick was made in which Start would run.
  EXPECT_TRUE(PreferenceStore::Get().HasKey("Awake.A"));
  EXPECT_TRUE(PreferenceStore::Get().HasKey("Awake.B"));
}

}  // namespace
