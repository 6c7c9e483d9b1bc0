#pragma once
// A row of toggles, each carrying an IToggleWidget: a toggle turned on shows its widget,
// turned off hides it. When it first runs, the toggles of widgets that already exist are on.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/events/Event.h"

namespace engine::ui {
class Toggle;
}

namespace game {

class SelectWidgetByToggleGroup : public engine::Component {
  PLIMSETT_COMPONENT(SelectWidgetByToggleGroup)

 public:
  void VisitFields(engine::FieldVisitor& v) override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnToggle(engine::ui::Toggle* toggle, bool on);

  std::vector<engine::Ref<engine::ui::Toggle>> _toggles;
  std::vector<std::pair<engine::Ref<engine::ui::Toggle>, engine::EventHandle>> _listening;
};

}  // namespace game
