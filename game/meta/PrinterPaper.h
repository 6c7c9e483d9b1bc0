#pragma once
// One printed sheet: it flies from the printer to the output table, from the table into the
// printer man's hands, and from his hands onto a desk's pile.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace game {

class MetaPaperStack;
class PrinterMan;

class PrinterPaper : public engine::Component {
  PLIMSETT_COMPONENT(PrinterPaper)

 public:
  static constexpr float FLIGHT_SECONDS = 0.5f;

  void MoveToPoint(const engine::Vec3& target);
  void Collect(PrinterMan* printerMan);
  void MoveToStack(MetaPaperStack* stack);

 private:
  engine::Sequence Fly(const engine::Vec3& target, float height, float yaw, engine::Ease ease);

  engine::Sequence _tween;
};

}  // namespace game
