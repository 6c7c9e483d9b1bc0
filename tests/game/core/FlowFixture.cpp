/*
 * Builds a small playable game for the flow tests: a temporary content folder, recording fakes for
 * the platform services, and the singletons that run the flow. SetUp fills the folder before the
 * engine fixture starts on it. A test may then write saves with StartWithSaves, which restarts the
 * engine, and must do so before BootStartupScene creates the objects. ReachStartPanel completes
 * the two service answers that hold back the first level, and PlayLevelToWin takes the running
 * level through a win.
 */
#include "tests/game/core/FlowFixture.h"

#include <filesystem>
#include <fstream>

#include "engine/core/SceneManager.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/SceneLoader.h"
#include "game/services/EventsAnalytics.h"
#include "game/prefabs/FieldWiring.h"
#include "game/ui/PanelExample.h"
#include "game/ui/PanelId.h"
#include "game/ui/UI.h"

namespace testing_support {

namespace fs = std::filesystem;

namespace {

// Creates missing parent folders first, since an output stream does not. The temporary stream
// closes at the end of its statement, so the file is complete on return.
void WriteJson(const fs::path& path, const nlohmann::json& j) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << j.dump(2);
}

}  // namespace

// The two pauses differ so that a test can tell which one was applied: 0.5 s after a win, 0.25 s
// after a loss.
nlohmann::json FlowTest::GameSettingsJson() const {
  return {{"type", "GameSettings"},
          {"ui_pauseTime_OnWin", 0.5},
          {"_UI_pauseTime_OnLose", 0.25},
          {"levelShowRateUs", 5},
          {"levelIndexSkipAds", 3}};
}

engine::EngineConfig FlowTest::MakeConfig() {
  engine::EngineConfig config = EngineTest::MakeConfig();
  config.contentDir = _content.path();
  return config;
}

void FlowTest::WriteContent() {
  const fs::path root = _content.path();
  const fs::path repoContent = std::getenv("PLIMSETT_CONTENT_DIR") ? std::getenv("PLIMSETT_CONTENT_DIR") : PLIMSETT_DEFAULT_CONTENT_DIR;
  // The copy must come before the next write, which replaces the copied GameSettings.json with the
  // test's values; the other settings stay as the repository has them.
  fs::copy(repoContent / "settings", root / "settings", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  WriteJson(root / "settings/GameSettings.json", GameSettingsJson());
  WriteJson(root / "scenes/empty.json", {{"name", "Empty"}, {"objects", nlohmann::json::array()}});
  WriteJson(root / "scenes/level.json", {{"name", "Level"}, {"objects", {{{"name", "Floor"}}}}});
  // Slots 0 and 1 are empty scenes and slots 2 to 31 are levels, so a saved level count n is
  // played in slot n % 30 + 2.
  nlohmann::json scenes = {"empty.json", "empty.json"};
  for (int i = 0; i < 30; ++i) scenes.push_back("level.json");
  WriteJson(root / "scenes/build.json", {{"scenes", scenes}});
}

void FlowTest::WriteContentFile(const std::string& path, const nlohmann::json& j) const {
  WriteJson(fs::path(_content.path()) / path, j);
}

void FlowTest::SetUp() {
  WriteContent();
  EngineTest::SetUp();
  _fakes = std::make_unique<platform::testing::FakeServices>();
}

// The fakes are released last, so they are still there while the base fixture tears down.
void FlowTest::TearDown() {
  EngineTest::TearDown();
  _fakes.reset();
}

void FlowTest::StartWithSaves(const std::map<std::string, int>& ints, const std::map<std::string, std::string>& texts) {
  auto& store = engine::PreferenceStore::Get();
  // Marks the game as started before. The caller's values are written afterwards and so win if
  // they use the same key.
  store.SetInt("FirstApplicationStart", 1);
  for (const auto& [k, v] : ints) store.SetInt(k, v);
  for (const auto& [k, v] : texts) store.SetString(k, v);
  store.Save();
  RestartEngine();
}

void FlowTest::BootStartupScene() {
  auto& scenes = engine::SceneManager::Get();
  // A failed ASSERT leaves just this helper; the calling test carries on, without a manager.
  ASSERT_TRUE(scenes.LoadBuildList());
  scenes.LoadScene(0);
  Tick();
  ASSERT_EQ(ActiveIndex(), 0);

  BuildHubAndPanels();

  engine::GameObject* managerObject = engine::GameObject::Create("GameManager");
  // Inactive while its fields are set, so that the manager wakes with its settings already in
  // place.
  managerObject->SetActive(false);
  _manager = managerObject->AddComponent<game::GameManager>();
  nlohmann::json fields = {{"settings", "settings/GameSettings.json"},
                           {"vibrationConfig", "settings/vibration/VibrationConfig.json"}};
  // Merged over the two defaults: a key the test also gives replaces the one above.
  fields.update(managerFields);
  ASSERT_TRUE(game::SetFields(*_manager, fields));
  managerObject->SetActive(true);
  engine::GameObject::Create("EventsAnalytics")->AddComponent<game::EventsAnalytics>();
  engine::GameObject::Create("SceneLoader")->AddComponent<game::SceneLoader>();

  Tick();
}

void FlowTest::BuildHubAndPanels() {
  engine::GameObject* eventsObject = engine::GameObject::Create("GameEvents");
  _events = eventsObject->AddComponent<game::GameEvents>();
  ASSERT_TRUE(game::SetFields(*_events, {{"settings", "settings/GameSettings.json"}}));

  engine::GameObject* canvas = engine::GameObject::Create("UI");
  // The canvas stays inactive until the panel list is wired, so the UI wakes with its panels
  // known.
  canvas->SetActive(false);
  std::vector<engine::GameObject*> panels;
  for (game::PanelId id : {game::PanelId::StartPanel, game::PanelId::GamePanel, game::PanelId::WinPanel,
                           game::PanelId::LosePanel, game::PanelId::RateUs}) {
    engine::GameObject* p = engine::GameObject::Create(engine::EnumNames<game::PanelId>::Get().NameOf(static_cast<int>(id)),
                                                       canvas->transform());
    p->SetActive(false);
    ASSERT_TRUE(game::SetFields(*p->AddComponent<game::PanelExample>(), {{"_id", static_cast<int>(id)}}));
    panels.push_back(p);
  }
  _ui = canvas->AddComponent<game::UI>();
  ASSERT_TRUE(game::SetRefList(*_ui, "_canvasPanels", panels));
  canvas->SetActive(true);
  Tick();
}

void FlowTest::ReachStartPanel() {
  // An empty map answers the fetch without changing any remote value.
  fakes().analytics->CompleteFetch({});
  fakes().publisher->CompleteInitialization();
  Tick(5);
}

void FlowTest::PlayLevelToWin() {
  events().OnGameStart.Raise();
  TickSeconds(2.0);
  events().OnWinFinish.Raise();
  // Outlasts the 0.5 s win pause, so the win panel is open and the next level is being preloaded
  // on return.
  TickSeconds(2.0);
}

int FlowTest::ActiveIndex() const { return engine::SceneManager::Get().activeSceneBuildIndex(); }
// Gives 0 when no UI exists, so it can be called before the panels are built.
int FlowTest::CurrentPanel() const { return game::UI::Instance() ? game::UI::Instance()->CurrentPanelId() : 0; }

}  // namespace testing_support
