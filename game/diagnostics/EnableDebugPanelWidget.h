#pragma once
// Shows and hides the debug widget of one kind: Show makes it from its template if there is
// none, Hide destroys it. When enabled it adopts a widget of its kind that already exists (one
// that survived a scene load). Development builds only.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/diagnostics/IToggleWidget.h"

namespace engine {
class GameObject;
}

namespace game {

class EnableDebugPanelWidget : public engine::Component, public IToggleWidget {
  PLIMSETT_COMPONENT(EnableDebugPanelWidget)

 public:
  void Show() override;
  void Hide() override;
  game::WidgetType WidgetType() const override { return _widgetType; }
  engine::GameObject* Widget() const { return _widget.get(); }

  void VisitFields(engine::FieldVisitor& v) override;
  void OnEnable() override;

 private:
  game::WidgetType _widgetType = game::WidgetType::Base;
  std::string _panel;  // prefab of the widget
  engine::Ref<engine::GameObject> _widget;
};

}  // namespace game
