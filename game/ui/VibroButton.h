#pragma once
// The vibration switch of the settings: shows on or off and flips the saved setting.

#include "game/ui/PrefsSwitchButton.h"

namespace game {

class VibroButton : public PrefsSwitchButton {
  PLIMSETT_COMPONENT(VibroButton)

 public:
  static constexpr int LAST_SDK_LEVEL_WITHOUT_HAPTICS = 25;  // Android 7.1

  void Awake() override;

 protected:
  PrefsInt& Setting() const override;
  void OnSwitched(bool on) override;
};

}  // namespace game
