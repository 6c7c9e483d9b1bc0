#pragma once
// An on/off control: a click flips isOn (within its group's rules) and raises
// onValueChanged; the check graphic fades in or out.

#include "engine/data/RefField.h"
#include "engine/events/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Graphic;
class ToggleGroup;

enum class ToggleTransition { None, Fade };

class Toggle : public Selectable, public IPointerClickHandler {
  PLIMSETT_COMPONENT(Toggle)

 public:
  Ref<Graphic> graphic;  // shown while on
  ToggleTransition toggleTransition = ToggleTransition::Fade;
  Event<bool> onValueChanged;

  bool isOn() const { return _isOn; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  ToggleGroup* group() const;
  void SetGroup(ToggleGroup* group);

  void OnPointerClick(PointerEventData& e) override;
  void Start() override;
  void VisitFields(FieldVisitor& v) override;

 protected:
  void OnUiEnable() override;
  void OnUiDisable() override;

 private:
  void Set(bool on, bool notify);
  void ShowGraphic(bool instant);

  bool _isOn = true;
  Ref<ToggleGroup> _group;
};

}  // namespace engine::ui

PLIMSETT_ENUM_NAMES(engine::ui::ToggleTransition, {engine::ui::ToggleTransition::None, "None"},
                    {engine::ui::ToggleTransition::Fade, "Fade"})
