#pragma once
// "LEVEL n" of the level about to be played. After a win it keeps the number of the level
// just won until it is enabled again.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/events/Event.h"

namespace engine::ui {
class Text;
}

namespace game {

class LevelCounter : public engine::Component {
  PLIMSETT_COMPONENT(LevelCounter)

 public:
  void VisitFields(engine::FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Show(int number);
  engine::Ref<engine::ui::Text> _levelText;
  engine::EventHandle _handle;
};

}  // namespace game
