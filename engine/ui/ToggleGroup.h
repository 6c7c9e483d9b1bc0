#pragma once
// Makes its toggles exclusive: turning one on turns the others off; unless allowSwitchOff,
// the one that is on cannot be turned off by a click.

#include <vector>

#include "engine/data/FieldVisitor.h"
#include "engine/ui/UiBehaviour.h"

namespace engine::ui {

class Toggle;

class ToggleGroup : public UiBehaviour {
  PLIMSETT_COMPONENT(ToggleGroup)

 public:
  bool allowSwitchOff = false;

  void RegisterToggle(Toggle* toggle);
  void UnregisterToggle(Toggle* toggle);
  // Turns every other toggle of the group off.
  void NotifyToggleOn(Toggle* toggle, bool notify = true);
  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  void SetAllTogglesOff(bool notify = true);

  void VisitFields(FieldVisitor& v) override { v("allowSwitchOff", allowSwitchOff); }

 private:
  std::vector<Toggle*> Live() const;
  std::vector<Ref<Toggle>> _toggles;
};

}  // namespace engine::ui
