/*
 * Reacts to the events it owns. Awake subscribes the handlers, OnGameStart zeroes the timer and
 * sets GameManager::CanPlay, and Update counts only while that flag is set. A win or a loss then
 * opens its panel through ShowPanel after a pause taken from the settings, or from the defaults
 * where none are assigned. A loss ends play at once, a win one second later. Counting wins and
 * loading the next level are left to GameManager, which listens to the same hub.
 */
#include "engine/data/ComponentRegistry.h"
#include "game/core/GameEvents.h"

#include "engine/core/Singleton.h"
#include "engine/core/SceneManager.h"
#include "engine/time/Time.h"
#include "game/core/BossAssets.h"
#include "game/core/GameManager.h"
#include "game/core/LevelScenes.h"
#include "game/core/Saves.h"
#include "game/services/EventsAnalytics.h"
#include "platform/Services.h"
#include "platform/ads/PublisherFacade.h"
#include "game/ui/PanelId.h"
#include "game/ui/UI.h"

namespace game {

void GameEvents::VisitFields(engine::FieldVisitor& v) { v("settings", _settings); }

void GameEvents::Awake() {
  if (!engine::SingletonAwake(this, _instance)) return;
  OnGameStart.Subscribe(this, &GameEvents::GameStart);
  OnWinFinish.Subscribe(this, &GameEvents::GameWin);
  OnNextLevel.Subscribe(this, &GameEvents::NextLevel);
  OnGameLose.Subscribe(this, &GameEvents::GameLose);
  OnRestartEvent.Subscribe(this, &GameEvents::RestartGame);
  _subscribed = true;
}

void GameEvents::OnDestroy() {
  // Set only by the instance that passed SingletonAwake, so a rejected duplicate has nothing to
  // take back.
  if (!_subscribed) return;
  OnGameStart.Unsubscribe(this, &GameEvents::GameStart);
  OnWinFinish.Unsubscribe(this, &GameEvents::GameWin);
  OnNextLevel.Unsubscribe(this, &GameEvents::NextLevel);
  OnGameLose.Unsubscribe(this, &GameEvents::GameLose);
  OnRestartEvent.Unsubscribe(this, &GameEvents::RestartGame);
  _subscribed = false;
}

void GameEvents::Update() {
  if (!GameManager::CanPlay) return;
  timer += engine::Time::deltaTime();
  // Read once a run (the asset stays cached): a boss room built later finds it loaded, and
  // the frame that builds the room, while the level before it is won, stays short.
  if (!_bossAnimationsRead && timer >= BOSS_ANIMATIONS_READ_AT) {
    // Set before the load, so a failed read is not tried again in every later frame.
    _bossAnimationsRead = true;
    std::string error;  // a build without bosses has none to read: nothing to report
    engine::AssetDatabase::Load(BOSS_ANIMATOR_CONTROLLER, error);
  }
}

void GameEvents::GameStart() {
  const int level = LevelNumber(Saves::LevelComplete().Value());
  platform::Services::Publisher().LevelStarted(level);
  if (auto* analytics = EventsAnalytics::Instance()) analytics->LevelStart();
  timer = 0.0f;
  GameManager::CanPlay = true;
  OnActiveBillBoard.Raise(true);
  if (auto* ui = UI::Instance()) ui->Open(static_cast<int>(PanelId::GamePanel));
}

void GameEvents::GameWin() {
  engine::StartSequence(*this, DisableCanPlay());
  const float pause = (_settings ? *_settings : GameSettings::Defaults()).UIPauseTimeOnWin();
  engine::StartSequence(*this, ShowPanel(pause, static_cast<int>(PanelId::WinPanel)));
}

void GameEvents::GameLose() {
  const int level = LevelNumber(Saves::LevelComplete().Value());
  platform::Services::Publisher().LevelCompleted(level, false);
  // The timer stands still from the hit on, because GameManager::OnHitPlayer clears CanPlay: a hit
  // at 20 seconds is reported as 20, though OnGameLose follows 3 seconds later.
  if (auto* analytics = EventsAnalytics::Instance()) analytics->LevelLose(timer);
  GameManager::CanPlay = false;
  const float pause = (_settings ? *_settings : GameSettings::Defaults()).UIpauseTimeOnLose();
  engine::StartSequence(*this, ShowPanel(pause, static_cast<int>(PanelId::LosePanel)));
}

void GameEvents::NextLevel() {}

void GameEvents::RestartGame() { engine::SceneManager::Get().ReloadActiveScene(); }

engine::Task GameEvents::DisableCanPlay() {
  // Play goes on for one second after the win and the timer runs on with it; GameManager::OnWin
  // reads the timer at once, so the reported time leaves that second out.
  co_await engine::Delay(1.0f);
  GameManager::CanPlay = false;
}

engine::Task GameEvents::ShowPanel(float time, int panel) {
  co_await engine::Delay(time);
  if (auto* ui = UI::Instance()) ui->Open(panel);
}

PLIMSETT_REGISTER_COMPONENT(GameEvents)

}  // namespace game
