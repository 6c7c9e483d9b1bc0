#pragma once
// A level built in code: office floor, the player rig and enemies from the game's prefabs,
// a level controller with packs, the events hub, a baked navigation mesh. Play starts with
// StartPlay(); frames run at 60 a second.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/data/PrefabLibrary.h"
#include "engine/input/Input.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/time/Time.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/LevelController.h"
#include "game/core/PlayerComponent.h"
#include "game/enemies/EnemyBody.h"
#include "game/enemies/EnemyComponent.h"
#include "game/prefabs/FieldWiring.h"
#include "platform/testing/FakeServices.h"
#include "tests/support/EngineFixture.h"

namespace gameplay_test {

class GameplayFixture : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Screen::SetResolution(540, 960);
    engine::GameObject* hub = engine::GameObject::Create("Events");
    hub->AddComponent<game::GameEvents>();
    engine::DontDestroyOnLoad(hub);
    game::GameManager::CanPlay = false;
    game::GameManager::PlayerDead = false;
    events().OnEnemyDie.Subscribe([this] { ++deaths; });
    events().OnPlayerGetHit.Subscribe([this] { ++playerHits; });
    events().OnWinFinish.Subscribe([this] { ++wins; });
    events().OnGameLose.Subscribe([this] { ++losses; });
  }
  void TearDown() override {
    _fakes.reset();
    game::GameManager::CanPlay = false;
    game::GameManager::PlayerDead = false;
    engine::Time::SetTimeScale(1.0f);
    EngineTest::TearDown();
  }

  game::GameEvents& events() { return *game::GameEvents::Instance(); }

  // Floor from z = 0 to `length` metres.
  void Floor(float length) {
    for (float z = 5.0f; z < length + 5.0f; z += 10.0f) {
      engine::GameObject* f = engine::PrefabLibrary::Spawn("OfficeFloor");
      f->transform()->SetPosition({0, 0, z});
    }
  }
  game::PlayerComponent* Player(float z = 1.0f) {
    engine::GameObject* p = engine::PrefabLibrary::Spawn("PlayerRig");
    p->transform()->SetPosition({0, 0, z});
    return p->GetComponent<game::PlayerComponent>();
  }
  game::EnemyComponent* Enemy(float x, float z, const char* prefab = "OfficeEnemy") {
    engine::GameObject* e = Spawn(prefab, {x, 0, z}, 180.0f);
    return e->GetComponentInChildren<game::EnemyComponent>(true);
  }
  engine::GameObject* Spawn(const char* prefab, const engine::Vec3& at, float yawDegrees = 0.0f) {
    engine::GameObject* go = engine::PrefabLibrary::Spawn(prefab);
    go->transform()->SetPositionAndRotation(at, engine::QuatFromEuler({0, yawDegrees, 0}));
    return go;
  }
  // A game manager with the game's settings, so that hits vibrate (counted by vibrations())
  // and the loss follows a hit. Call before Ready().
  void WithGameManager() {
    _fakes = std::make_unique<platform::testing::FakeServices>();
    engine::GameObject* go = engine::GameObject::Create("GameManager");
    go->SetActive(false);
    manager = go->AddComponent<game::GameManager>();
    ASSERT_TRUE(game::SetFields(*manager, {{"settings", "settings/GameSettings.json"},
                                           {"playerSettings", "settings/PlayerSettings.json"},
                                           {"vibrationConfig", "settings/vibration/VibrationConfig.json"}}));
    go->SetActive(true);
  }
  // A drag this frame of `strength` thousandths of the screen width (the swing's strength).
  void Swing(float strength) {
    engine::Input::InjectPointerDown({100, 400});
    Tick(1);
    engine::Input::InjectPointerMove({100 + strength * 0.54f, 400});
    Tick(1);
  }
  void EndSwing() {
    engine::Input::InjectPointerUp({100, 400});
    Tick(1);
  }
  size_t vibrations() const { return _fakes ? _fakes->haptics->played.size() : 0; }
  game::LevelController* Level(const std::vector<std::vector<std::pair<game::EnemyComponent*, game::EnemyType>>>& packs) {
    auto* level = engine::GameObject::Create("Level")->AddComponent<game::LevelController>();
    for (const auto& p : packs) {
      game::EnemyPack pack;
      for (const auto& [e, t] : p) pack.enemies.push_back(game::LevelEnemy{e, t});
      level->enemyPacks.push_back(pack);
    }
    return level;
  }
  // Bakes the navigation mesh and lets everything wake and start.
  void Ready() {
    Tick(1);
    engine::NavigationSystem::Instance()->BakeActiveScene();
    Tick(2);
  }
  void StartPlay() {
    events().OnGameStart.Raise();
    Tick(1);
  }
  static game::EnemyBody* BodyOf(game::EnemyComponent* e) { return e->GetComponentInChildren<game::EnemyBody>(true); }
  // Runs until `done` holds or `seconds` of real frames have passed; true when it held.
  template <class F>
  bool RunUntil(F done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
      if (done()) return true;
      Tick(1);
    }
    return done();
  }

  int deaths = 0;
  int playerHits = 0;
  int wins = 0;
  int losses = 0;
  game::GameManager* manager = nullptr;

 private:
  std::unique_ptr<platform::testing::FakeServices> _fakes;
};

}  // namespace gameplay_test
