#pragma once
// The tutorial's lock screen: its one button enters the office.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/events/Event.h"

namespace engine::ui {
class Button;
}

namespace game {

class MetaTutorial;

class MetaTutorialEnterPanel : public engine::Component {
  PLIMSETT_COMPONENT(MetaTutorialEnterPanel)

 public:
  void OpenMeta();

  void VisitFields(engine::FieldVisitor& v) override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Ref<engine::ui::Button> _openMetaButton;
  engine::Ref<MetaTutorial> _tutorial;
  engine::EventHandle _click;
};

}  // namespace game
