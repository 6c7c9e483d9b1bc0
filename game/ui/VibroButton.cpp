/*
 * Ties the inherited switch to the saved vibration setting, forces it off on older Android levels
 * and vibrates when switched on.
 */
#include "game/ui/VibroButton.h"

#include "engine/data/ComponentRegistry.h"
#include "game/core/GameManager.h"
#include "game/core/Saves.h"
#include "platform/Services.h"
#include "platform/haptics/HapticsService.h"

namespace game {

void VibroButton::Awake() {
  // Level 25 and below get 0 written before the base class Awake runs.
  if (platform::Services::Haptics().AndroidSdkLevel() <= LAST_SDK_LEVEL_WITHOUT_HAPTICS)
    Saves::VibrationSetting().SetValue(0);
  PrefsSwitchButton::Awake();
}

PrefsInt& VibroButton::Setting() const { return Saves::VibrationSetting(); }

void VibroButton::OnSwitched(bool on) {
  if (on)
    if (auto* manager = GameManager::Instance()) manager->PlayVibration(VibrationPlace::UiVibrationOn);
}

PLIMSETT_REGISTER_COMPONENT(VibroButton)

}  // namespace game
