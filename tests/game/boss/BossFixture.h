#pragma once
// A boss level built in code: a corridor with one enemy, then the boss room of the game's
// prefab, the saved boss kind chosen by the test. Frames run at 60 a second; pointer input
// is injected like a finger's.

#include "engine/input/Input.h"
#include "game/boss/BossComponent.h"
#include "game/boss/BossModeController.h"
#include "game/core/Saves.h"
#include "game/player/PlayerMovement.h"
#include "tests/game/gameplay/GameplayFixture.h"

namespace boss_test {

class BossFixture : public gameplay_test::GameplayFixture {
 protected:
  static constexpr float ROOM_Z = 24.0f;

  void SetUp() override {
    GameplayFixture::SetUp();
    events().OnBossStart.Subscribe([this](game::BossMode) { ++bossStarts; });
    events().OnBossWin.Subscribe([this] { ++bossWins; });
    events().OnBossMode.Subscribe([this] { ++bossArrivals; });
    events().OnBossHit.Subscribe([this](float v) { hits.push_back(v); });
  }

  void BossLevel(game::BossMode mode, const char* room = "BossRoomExecutive") {
    game::Saves::BossMode().SetValue(static_cast<int>(mode));
    Floor(ROOM_Z + 16.0f);
    player = Player(1.0f);
    movement = player->GetComponentInChildren<game::PlayerMovement>();
    enemy = Enemy(0, 12);
    Level({{{enemy, game::EnemyType::Simple}}});
    engine::GameObject* r = engine::PrefabLibrary::Spawn(room);
    r->transform()->SetPosition({0, 0, ROOM_Z});
    controller = r->GetComponentInChildren<game::BossModeController>(true);
    Ready();
  }
  // Play starts; the corridor's enemy goes down as soon as the player stands before it.
  void ClearCorridor() {
    StartPlay();
    ASSERT_TRUE(RunUntil([&] { return !movement->canMoveNextEnemy(); }, 10.0f));
    BodyOf(enemy)->HitEnemy({1, 0, 0}, 200);
  }
  void ReachBoss() {
    ClearCorridor();
    ASSERT_TRUE(RunUntil([&] { return movement->isAtBoss(); }, 30.0f));
  }
  game::BossComponent* boss() const { return controller->Boss(); }

  // A finger press this frame, lifted the next.
  void Tap(engine::Vec2 at = {270, 400}) {
    engine::Input::InjectPointerDown(at);
    Tick(1);
    engine::Input::InjectPointerUp(at);
    Tick(1);
  }
  // Runs `seconds` of frames.
  void Seconds(float seconds) { Tick(static_cast<int>(seconds * 60.0f + 0.5f)); }
  // Frames until `done`, -1 when it never happens within `seconds`.
  template <class F>
  int FramesUntil(F done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
      if (done()) return i;
      Tick(1);
    }
    return done() ? static_cast<int>(seconds * 60.0f) : -1;
  }

  game::PlayerComponent* player = nullptr;
  game::PlayerMovement* movement = nullptr;
  game::EnemyComponent* enemy = nullptr;
  game::BossModeController* controller = nullptr;
  int bossStarts = 0;
  int bossWins = 0;
  int bossArrivals = 0;
  std::vector<float> hits;
};

}  // namespace boss_test
