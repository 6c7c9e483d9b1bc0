#pragma once
// A level built in code: office floor, the player rig and enemies from the game's prefabs,
// a level controller with packs, the events hub, a baked navigation mesh. Play starts with
// StartPlay(); frames run at 60 a second.

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/data/PrefabLibrary.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/time/Time.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/LevelController.h"
#include "game/core/PlayerComponent.h"
#include "game/enemies/EnemyBody.h"
#include "game/enemies/EnemyComponent.h"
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
  }
  void TearDown() override {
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
  game::EnemyComponent* Enemy(float x, float z) {
    engine::GameObject* e = engine::PrefabLibrary::Spawn("OfficeEnemy");
    e->transform()->SetPositionAndRotation({x, 0, z}, engine::QuatFromEuler({0, 180, 0}));
    return e->GetComponent<game::EnemyComponent>();
  }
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
};

}  // namespace gameplay_test
