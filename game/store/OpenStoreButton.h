#pragma once
// The start screen's store button: opens the weapon store. It is also how the rest of the game
// (the debug tools) opens the store.

#include "game/core/IStoreOpener.h"
#include "game/ui/OwnButtonClick.h"

namespace game {

class OpenStoreButton : public OwnButtonClick, public IStoreOpener {
  PLIMSETT_COMPONENT(OpenStoreButton)

 public:
  void OpenStore() override;

 protected:
  void OnButtonClick() override { OpenStore(); }
};

}  // namespace game
