#pragma once
// A component that answers its button's clicks: the click is wired to the virtual
// ClickHandler when the component is created, then AwakeAdditional runs.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/events/Event.h"

namespace engine::ui {
class Button;
}

namespace game {

class ButtonClickHandler : public engine::Component {
 public:
  void VisitFields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;

 protected:
  virtual void AwakeAdditional() {}
  virtual void ClickHandler() {}

  engine::Ref<engine::ui::Button> _button;

 private:
  engine::EventHandle _clickHandle;
};

}  // namespace game
