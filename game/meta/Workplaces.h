#pragma once
// Development aid for laying out a place: with the debug overlay open, releasing A, S, D or F
// shows only the locked, buy, no-money or bought view.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class Workplaces : public engine::Component {
  PLIMSETT_COMPONENT(Workplaces)

 public:
  void VisitFields(engine::FieldVisitor& v) override;
  void Update() override;

 private:
  void ShowOnly(const engine::Ref<engine::GameObject>& view);

  engine::Ref<engine::GameObject> _locked, _buy, _notEnoughMoney, _bought;
};

}  // namespace game
