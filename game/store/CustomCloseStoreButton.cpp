/*
 * Leaves the store by opening the start panel through the UI instance, or does nothing without
 * one.
 */
#include "game/store/CustomCloseStoreButton.h"

#include "engine/data/ComponentRegistry.h"
#include "game/ui/PanelId.h"
#include "game/ui/UI.h"

namespace game {

void CustomCloseStoreButton::CloseStore() {
  if (UI* ui = UI::Instance()) ui->Open(static_cast<int>(PanelId::StartPanel));
}

PLIMSETT_REGISTER_COMPONENT(CustomCloseStoreButton)

}  // namespace game
