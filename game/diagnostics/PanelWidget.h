#pragma once
// The floating debug widget of development builds: it survives scene loads, can be dragged
// anywhere (the place is kept in the preference store), and a tap without a drag opens the
// debug options panel on `_tab`. In other builds it removes itself.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "game/diagnostics/IPanelWidget.h"

namespace engine::ui {
class RectTransform;
}

namespace game {

class PanelWidget : public engine::Component,
                    public IPanelWidget,
                    public engine::ui::IPointerDownHandler,
                    public engine::ui::IPointerUpHandler,
                    public engine::ui::IDragHandler,
                    public engine::ui::IEndDragHandler {
  PLIMSETT_COMPONENT(PanelWidget)

 public:
  static constexpr const char* POSITION_X_KEY = "DebugWidgetPositionX";
  static constexpr const char* POSITION_Y_KEY = "DebugWidgetPositionY";
  static constexpr const char* OPTIONS_TAB = "Options";

  game::WidgetType WidgetType() const override { return _widgetType; }
  bool isDragging() const { return _isDrag; }

  void OnPointerDown(engine::ui::PointerEventData& e) override;
  void OnPointerUp(engine::ui::PointerEventData& e) override;
  void OnDrag(engine::ui::PointerEventData& e) override;
  void OnEndDrag(engine::ui::PointerEventData& e) override;

  void VisitFields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;

 private:
  void RestorePosition();
  void SavePosition();

  game::WidgetType _widgetType = game::WidgetType::Base;
  engine::Ref<engine::ui::RectTransform> _panel;  // the part that is dragged and placed
  engine::Vec2 _defaultPosition{40, -620};        // anchored position, canvas units
  std::string _tab = OPTIONS_TAB;
  bool _isDrag = false;
};

}  // namespace game
