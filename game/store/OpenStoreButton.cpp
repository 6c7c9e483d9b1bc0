/*
 * Plays the store-open vibration, then opens the store panel; each step checks its own singleton,
 * so a missing one does not stop the other.
 */
#include "game/store/OpenStoreButton.h"

#include "engine/data/ComponentRegistry.h"
#include "game/core/GameManager.h"
#include "game/ui/PanelId.h"
#include "game/ui/UI.h"

namespace game {

void OpenStoreButton::OpenStore() {
  if (GameManager* manager = GameManager::Instance()) manager->PlayVibration(VibrationPlace::UiStoreOpenClick);
  if (UI* ui = UI::Instance()) ui->Open(static_cast<int>(PanelId::Store));
}

PLIMSETT_REGISTER_COMPONENT(OpenStoreButton)

}  // namespace game
