#pragma once
// A drop point beside a desk: where the printer man stops to hand sheets to the desk's pile.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class MetaPaperStack;

class PrinterSetPaperPoint : public engine::Component {
  PLIMSETT_COMPONENT(PrinterSetPaperPoint)

 public:
  MetaPaperStack* PaperStack() const { return _paperStack.get(); }
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  engine::Ref<MetaPaperStack> _paperStack;
};

}  // namespace game
