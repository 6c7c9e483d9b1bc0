#pragma once
// Flow and look of the game: panel pauses, the rating level, the first level with ads.

#include "engine/data/Asset.h"
#include "game/core/GameView.h"

namespace game {

class GameSettings : public engine::AssetBase {
  PLIMSETT_ASSET(GameSettings)

 public:
  game::GameView GameView() const { return _gameView; }
  float UIpauseTimeOnLose() const { return _UI_pauseTime_OnLose; }
  float UIPauseTimeOnWin() const { return _ui_pauseTime_OnWin; }
  bool CanOffUI() const { return _canOffUI; }
  int LoopIndex() const { return _loopIndex; }
  int LevelIndexSkipAds() const { return _levelIndexSkipAds; }
  int LevelShowRateUs() const { return _levelShowRateUs; }

  // The values a settings asset has when it stores none (a component left without one).
  static const GameSettings& Defaults();

  void VisitFields(engine::FieldVisitor& v) override;
  void OnLoaded(const engine::DataContext& context) override;

 private:
  game::GameView _gameView = game::GameView::human_head;  // when the saved look is empty
  float _UI_pauseTime_OnLose = 0.0f;  // seconds, scaled time, loss -> lose panel
  float _ui_pauseTime_OnWin = 1.0f;   // seconds, scaled time, win -> win panel
  bool _canOffUI = false;
  int _loopIndex = 0;          // 1-based level template the level list loops back to
  int _levelIndexSkipAds = 3;  // no interstitials while LevelComplete is below this
  int _levelShowRateUs = 7;    // rating offered when LevelComplete + 1 equals this
};

}  // namespace game
