/*
 * Sorts log messages into two running totals and shows each in its label. The subscription lasts
 * from OnEnable to OnDisable, and its callback touches nothing but atomics: a counter first, then
 * `_changed`. Update takes that flag on the main thread and rewrites both labels, so a burst of
 * messages costs one rewrite per frame.
 */
#include "game/diagnostics/LogNotification.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/RefField.h"
#include "engine/log/Log.h"
#include "engine/ui/Text.h"

namespace game {

void LogNotification::VisitFields(engine::FieldVisitor& v) {
  v("_warning", _warning);
  v("_error", _error);
}

void LogNotification::OnEnable() {
  ResetLogCount();
  _logHandle = engine::Log::OnMessage().Subscribe([this](engine::LogLevel level, std::string_view) {
    switch (level) {
      case engine::LogLevel::Error:
      case engine::LogLevel::Assertion:
      case engine::LogLevel::Exception: ++_errorCounter; break;
      case engine::LogLevel::Warning: ++_warningCounter; break;
      case engine::LogLevel::Info: return;
    }
    _changed = true;
  });
}

void LogNotification::OnDisable() {
  engine::Log::OnMessage().Unsubscribe(_logHandle);
  _logHandle = {};
}

void LogNotification::Update() {
  // The exchange clears the flag before the counters are read, so a message arriving in between
  // sets it again and is shown next frame.
  if (_changed.exchange(false)) UpdateWidgetCounter();
}

void LogNotification::ResetLogCount() {
  _warningCounter = 0;
  _errorCounter = 0;
  UpdateWidgetCounter();
}

void LogNotification::UpdateWidgetCounter() {
  if (engine::ui::Text* w = _warning.get()) w->SetText(std::to_string(_warningCounter.load()));
  if (engine::ui::Text* e = _error.get()) e->SetText(std::to_string(_errorCounter.load()));
}

PLIMSETT_REGISTER_COMPONENT(LogNotification)

}  // namespace game
