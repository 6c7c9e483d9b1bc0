#pragma once
// Read-out of the frame rate: the mean over the last `framesBufferShort` frames of real
// time, written every `updateEvery` frames into `formattedString` at "{value}".

#include <deque>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine::ui {
class Text;
}

namespace game {

class FPSCounter : public engine::Component {
  PLIMSETT_COMPONENT(FPSCounter)

 public:
  int framesBufferShort = 5;  // frames averaged
  int updateEvery = 3;        // frames between label updates
  std::string formattedString = "{value} FPS";

  // "{0:##}": the rate rounded to a whole number, and nothing at all for 0.
  static std::string FormatRate(float framesPerSecond);

  void VisitFields(engine::FieldVisitor& v) override;
  void Update() override;

 private:
  engine::Ref<engine::ui::Text> counter;
  int _updatesLeft = 0;
  std::deque<float> framesShort;  // seconds, real time
};

}  // namespace game
