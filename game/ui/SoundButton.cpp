/*
 * Supplies the saved sound setting to the switch behaviour inherited from PrefsSwitchButton.
 */
#include "game/ui/SoundButton.h"

#include "engine/data/ComponentRegistry.h"
#include "game/core/Saves.h"

namespace game {

PrefsInt& SoundButton::Setting() const { return Saves::SoundSetting(); }

PLIMSETT_REGISTER_COMPONENT(SoundButton)

}  // namespace game
