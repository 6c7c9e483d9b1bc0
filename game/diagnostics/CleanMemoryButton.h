#pragma once
// A debug button: frees every asset nothing uses any more, then gives freed heap memory back
// to the system.

#include "engine/core/Component.h"
#include "engine/events/Event.h"
#include "engine/tasks/Task.h"

namespace game {

class CleanMemoryButton : public engine::Component {
  PLIMSETT_COMPONENT(CleanMemoryButton)

 public:
  void CleanMemory();
  // Assets released by the last clean.
  size_t lastReleased() const { return _lastReleased; }

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Task Clean();
  size_t _lastReleased = 0;
  engine::EventHandle _clickHandle;
};

}  // namespace game
