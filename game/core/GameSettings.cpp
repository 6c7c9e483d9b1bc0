#include "game/core/GameSettings.h"

namespace game {

void GameSettings::VisitFields(engine::FieldVisitor& v) {
  v("gameView", _gameView);
  v("_UI_pauseTime_OnLose", _UI_pauseTime_OnLose);
  v("ui_pauseTime_OnWin", _ui_pauseTime_OnWin);
  v("_canOffUI", _canOffUI);
  v("_loopIndex", _loopIndex);
  v("levelIndexSkipAds", _levelIndexSkipAds);
  v("levelShowRateUs", _levelShowRateUs);
}

void GameSettings::OnLoaded(const engine::DataContext& context) {
  // A negative pause would open the panel before the frame that caused it; refuse it.
  if (_UI_pauseTime_OnLose < 0.0f) context.Report("_UI_pauseTime_OnLose", "expected seconds >= 0");
  if (_ui_pauseTime_OnWin < 0.0f) context.Report("ui_pauseTime_OnWin", "expected seconds >= 0");
}

const GameSettings& GameSettings::Defaults() {
  static const GameSettings defaults;
  return defaults;
}

PLIMSETT_REGISTER_ASSET(GameSettings)

}  // namespace game
