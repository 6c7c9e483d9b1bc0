#pragma once
// A start-up scene assembled in code over a small content folder: the events hub, the game
// manager, a panel manager with instant panels for every identifier the flow opens, and a
// build list whose thirty level slots are one tiny scene. Platform services are recording
// fakes.

#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "platform/testing/FakeServices.h"
#include "tests/support/EngineFixture.h"

namespace game {
class GameEvents;
class GameManager;
class UI;
}  // namespace game

namespace testing_support {

class FlowTest : public EngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  engine::EngineConfig MakeConfig() override;

  // Game settings used by the manager and the hub (win pause, lose pause, rating level).
  virtual nlohmann::json GameSettingsJson() const;
  // Saved values written before the engine starts (a later start of an installed game).
  void StartWithSaves(const std::map<std::string, int>& ints, const std::map<std::string, std::string>& texts = {});

  // Only the events hub and the panel manager, in the current scene.
  void BuildHubAndPanels();
  // Loads the start-up slot, builds the singletons in it and lets them start.
  void BootStartupScene();
  // The facade initialises and remote configuration arrives: the first level is activated.
  void ReachStartPanel();
  void PlayLevelToWin();

  // Writes a file into the test's content folder (assets the test needs).
  void WriteContentFile(const std::string& path, const nlohmann::json& j) const;
  // Extra fields of the game manager, applied before it wakes.
  nlohmann::json managerFields = nlohmann::json::object();

  void TickSeconds(double seconds) { Tick(static_cast<int>(seconds * 60.0 + 0.5)); }
  int ActiveIndex() const;
  int CurrentPanel() const;

  game::GameEvents& events() const { return *_events; }
  game::GameManager& manager() const { return *_manager; }
  game::UI& ui() const { return *_ui; }
  platform::testing::FakeServices& fakes() { return *_fakes; }
  const std::string& contentDir() const { return _content.path(); }

 private:
  void WriteContent();
  TempDir _content;
  std::unique_ptr<platform::testing::FakeServices> _fakes;
  game::GameEvents* _events = nullptr;
  game::GameManager* _manager = nullptr;
  game::UI* _ui = nullptr;
};

}  // namespace testing_support
