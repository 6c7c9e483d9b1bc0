#pragma once
// The hub through which the parts of a level tell each other what happened. One long-lived
// instance (start-up scene, survives scene loads). It also starts play, opens the in-game,
// win and lose panels after their pauses, reports level start and loss, and times the level.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/data/Asset.h"
#include "engine/events/Event.h"
#include "engine/tasks/Task.h"
#include "game/core/BossMode.h"
#include "game/core/GameSettings.h"

namespace engine {
class Mesh;
}

namespace game {

class GameEvents : public engine::Component {
  PLIMSETT_COMPONENT(GameEvents)

 public:
  static GameEvents* Instance() { return _instance.get(); }

  engine::Event<> OnGameStart;
  engine::Event<> OnNextLevel;
  engine::Event<> OnRestartEvent;
  engine::Event<> OnWinFinish;
  engine::Event<> OnEnemyDie;
  engine::Event<> OnEnemyTrigger;
  engine::Event<bool> OnActiveBillBoard;
  engine::Event<> OnGameLose;
  // The weapon panel's selected weapon: its mesh and whether it is a hard weapon.
  engine::Event<const engine::Mesh*, bool> OnMeshSelect;
  engine::Event<> OnPlayerGetHit;
  engine::Event<> OnPlayerGetThrowBall;
  // The boss's accumulated damage; the fight is won when it reaches 1.
  engine::Event<float> OnBossHit;
  engine::Event<> OnBossMode;
  engine::Event<BossMode> OnBossStart;
  engine::Event<> OnBossWin;
  engine::Event<> OnBossReady;

  // Play time of the current level, seconds of scaled time.
  float timer = 0.0f;

  GameSettings* Settings() const { return _settings.get(); }

  void GameStart();
  void GameWin();
  void GameLose();
  void NextLevel();
  void RestartGame();

  void VisitFields(engine::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Task DisableCanPlay();
  engine::Task ShowPanel(float time, int panel);

  engine::AssetRef<GameSettings> _settings;
  bool _subscribed = false;
  bool _bossAnimationsRead = false;

  static inline engine::Ref<GameEvents> _instance;
};

}  // namespace game
