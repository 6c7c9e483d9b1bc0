#pragma once
// A button of the cheat sheet: its click runs the named operation of the DebugGameEvents
// above it ("Win", "AddCurrency:1000", see DebugGameEvents::Invoke).

#include <string>

#include "engine/core/Component.h"
#include "engine/events/Event.h"

namespace game {

class CheatButton : public engine::Component {
  PLIMSETT_COMPONENT(CheatButton)

 public:
  const std::string& operation() const { return _operation; }

  void VisitFields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnClick();
  std::string _operation;
  engine::EventHandle _clickHandle;
};

}  // namespace game
