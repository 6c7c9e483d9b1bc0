#pragma once
// An on-screen stick. Pressing inside the element and dragging gives a direction: the offset
// of the finger from the centre of `background`, divided by the background's radius times
// handleRange, at most 1 long; zero inside deadZone and while released. With `floating`, the
// background jumps to where the press lands (anywhere inside the element) and, with
// hideWhenReleased, shows only while pressed.

#include "engine/core/Math.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/RefField.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiBehaviour.h"

namespace engine::ui {

class RectTransform;

enum class AxisOptions { Both, Horizontal, Vertical };

class Joystick : public UiBehaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IInitializePotentialDragHandler,
                 public IDragHandler {
  PLIMSETT_COMPONENT(Joystick)

 public:
  Ref<RectTransform> background;  // the ring; the element itself when unset
  Ref<RectTransform> handle;      // the knob, moved with the finger
  float handleRange = 1.0f;       // knob travel as a fraction of the ring's radius
  float deadZone = 0.0f;          // [0, 1) of full deflection
  AxisOptions axisOptions = AxisOptions::Both;
  bool floating = false;
  bool hideWhenReleased = false;

  Vec2 Direction() const { return _input; }
  float Horizontal() const { return _input.x; }
  float Vertical() const { return _input.y; }
  bool isPressed() const { return _pressed; }

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void Start() override;
  void VisitFields(FieldVisitor& v) override;

 protected:
  void OnUiDisable() override;

 private:
  RectTransform* Ring() const;
  void Follow(Vec2 screenPoint);
  void Release();

  Vec2 _input{0, 0};
  bool _pressed = false;
  Vec2 _restPosition{0, 0};
  bool _hasRest = false;
};

}  // namespace engine::ui

PLIMSETT_ENUM_NAMES(engine::ui::AxisOptions, {engine::ui::AxisOptions::Both, "Both"},
                    {engine::ui::AxisOptions::Horizontal, "Horizontal"}, {engine::ui::AxisOptions::Vertical, "Vertical"})
