#pragma once
// Read-out of the log while enabled: warnings, and errors (with assertions and exceptions),
// counted since it was enabled; plain messages are not counted. Messages may come from any
// thread; the labels are written on the main thread, in the frame after.

#include <atomic>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/events/Event.h"

namespace engine::ui {
class Text;
}

namespace game {

class LogNotification : public engine::Component {
  PLIMSETT_COMPONENT(LogNotification)

 public:
  void ResetLogCount();
  void UpdateWidgetCounter();
  int32_t warnings() const { return _warningCounter; }
  int32_t errors() const { return _errorCounter; }

  void VisitFields(engine::FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  engine::Ref<engine::ui::Text> _warning;
  engine::Ref<engine::ui::Text> _error;
  std::atomic<int32_t> _warningCounter = 0;
  std::atomic<int32_t> _errorCounter = 0;
  std::atomic<bool> _changed = false;
  engine::EventHandle _logHandle;
};

}  // namespace game
