#pragma once
// The sound switch of the settings: shows on or off and flips the saved sound setting, which
// mutes or unmutes every sound effect at once.

#include "game/ui/PrefsSwitchButton.h"

namespace game {

class SoundButton : public PrefsSwitchButton {
  PLIMSETT_COMPONENT(SoundButton)

 protected:
  PrefsInt& Setting() const override;
};

}  // namespace game
