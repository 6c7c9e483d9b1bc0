/*
 * Plays the preset listed for a kind of vibration, and adjusts the saved vibration setting once
 * for devices with an old Android level.
 */
#include "game/services/VibrationContainer.h"

#include "game/core/Saves.h"
#include "platform/Services.h"
#include "platform/haptics/HapticsService.h"

namespace game {

namespace {
constexpr int LAST_SDK_LEVEL_WITHOUT_HAPTICS = 25;  // Android 7.1
}

void VibrationContainer::Vibrate(VibrationType type) {
  for (auto& item : _vibrationItems) {
    if (item.type != type) continue;
    // A matching item without a preset still ends the search, so a later item of the same kind is
    // not tried.
    if (item.config) item.config->Vibrate();
    return;
  }
}

void VibrationContainer::Init() {
  // A non-zero mark means the set-up has run. Without this check each call could overwrite a
  // choice the player made later.
  if (Saves::DidFirstInitVibro().Value() != 0) return;
  if (platform::Services::Haptics().AndroidSdkLevel() <= LAST_SDK_LEVEL_WITHOUT_HAPTICS) Saves::VibrationSetting().SetValue(0);
  Saves::DidFirstInitVibro().SetValue(1);
}

PLIMSETT_REGISTER_ASSET(VibrationContainer)

}  // namespace game
