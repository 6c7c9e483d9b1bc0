/*
 * Runs a stopwatch on unscaled time and writes it to a label. While `_isStartTimer` is set, Update
 * takes the time as now minus `_lastTime` plus `_lastTimeLose`, so no rounding builds up from
 * frame to frame. The other methods steer it through those three fields: a start zeroes the
 * carried time, a stop freezes the label, and a lost level's time is carried across the gap.
 */
#include "game/diagnostics/TimerLevelDebug.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/RefField.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/core/GameEvents.h"

namespace game {

namespace {
const engine::Color TIMER_YELLOW{1.0f, 0.92156863f, 0.015686275f, 1.0f};
const engine::Color TIMER_RED{1.0f, 0.0f, 0.0f, 1.0f};
}  // namespace

void TimerLevelDebug::VisitFields(engine::FieldVisitor& v) { v("_text", _text); }

void TimerLevelDebug::Awake() {
  if (!_text) _text.Reset(GetComponent<engine::ui::Text>());
  if (engine::ui::Text* label = _text.get()) label->gameObject()->SetActive(engine::Application::isDevelopmentBuild());
  // Base for the clock that Start sets running, until OnGameStart moves it.
  _lastTime = engine::Time::unscaledTime();
  if (GameEvents* events = GameEvents::Instance()) {
    events->OnGameStart.Subscribe(this, &TimerLevelDebug::OnTimeStart);
    events->OnWinFinish.Subscribe(this, &TimerLevelDebug::OnStop);
    events->OnGameLose.Subscribe(this, &TimerLevelDebug::OnStop);
    events->OnRestartEvent.Subscribe(this, &TimerLevelDebug::OnStop);
    _subscribed = true;
  }
}

void TimerLevelDebug::OnDestroy() {
  if (!_subscribed) return;
  if (GameEvents* events = GameEvents::Instance()) {
    events->OnGameStart.Unsubscribe(this, &TimerLevelDebug::OnTimeStart);
    events->OnWinFinish.Unsubscribe(this, &TimerLevelDebug::OnStop);
    events->OnGameLose.Unsubscribe(this, &TimerLevelDebug::OnStop);
    events->OnRestartEvent.Unsubscribe(this, &TimerLevelDebug::OnStop);
  }
  _subscribed = false;
}

void TimerLevelDebug::Start() { _isStartTimer = true; }

void TimerLevelDebug::OnTimeStart() {
  _isStartTimer = true;
  _lastTime = engine::Time::unscaledTime();
  if (engine::ui::Text* label = _text.get()) label->SetColor(engine::Color::White());
  _lastTimeLose = 0.0f;
}

void TimerLevelDebug::OnStop() {
  _isStartTimer = false;
  _lastTimeLose = 0.0f;
  _lastTime = engine::Time::unscaledTime();
}

void TimerLevelDebug::OnGameOver(int) {
  _isStartTimer = false;
  // Lost at 12.5 s and restored 8 s later, the clock goes on from 12.5 and not 20.5, because
  // OnRestoreGameTimer moves `_lastTime` to the moment of the restore.
  _lastTimeLose = _timer;
}

void TimerLevelDebug::OnRestoreGameTimer() {
  _isStartTimer = true;
  _lastTime = engine::Time::unscaledTime();
}

void TimerLevelDebug::Update() {
  if (!_isStartTimer) return;
  _timer = static_cast<float>(engine::Time::unscaledTime() - _lastTime) + _lastTimeLose;
  _minutes = static_cast<int>(std::floor(_timer / 60.0f));
  _seconds = static_cast<int>(std::floor(_timer - _minutes * 60.0f));
  // For 75.38 s the minutes are 1, the seconds 15 and the tenths floor(753.8 - 750) = 3, shown as
  // "1:15:3".
  _miliseconds = std::floor(_timer * 10.0f - static_cast<float>(_minutes * 60 + _seconds) * 10.0f);
  engine::ui::Text* label = _text.get();
  if (!label) return;
  const int total = _minutes * 60 + _seconds;
  // Whole seconds are compared, so 34.9 is still yellow and red begins at 35. Below 26 the colour
  // is left as OnTimeStart set it.
  if (total >= YELLOW_FROM && total <= RED_AFTER) label->SetColor(TIMER_YELLOW);
  else if (total > RED_AFTER) label->SetColor(TIMER_RED);
  label->SetText(fmt::format("{}:{:02}:{}", _minutes, _seconds, static_cast<int>(_miliseconds)));
}

PLIMSETT_REGISTER_COMPONENT(TimerLevelDebug)

}  // namespace game
