#pragma once
// The printer model: each print its animation's timeline calls for drops five sheets from
// its spawn point onto the printer place's table.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class PrinterPlace;

class Printer : public engine::Component {
  PLIMSETT_COMPONENT(Printer)

 public:
  // Called by the animation timeline (the "MovePaper" clip event).
  void MovePaper();
  engine::Transform* SpawnPoint() const { return _spawnPoint.get(); }

  void VisitFields(engine::FieldVisitor& v) override;
  void Awake() override;

 private:
  engine::Ref<engine::Transform> _spawnPoint;
  engine::Ref<PrinterPlace> _printerPlace;
};

}  // namespace game
