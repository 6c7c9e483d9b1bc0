#pragma once
// The store's close button: back to the start screen.

#include "game/ui/OwnButtonClick.h"

namespace game {

class CustomCloseStoreButton : public OwnButtonClick {
  PLIMSETT_COMPONENT(CustomCloseStoreButton)

 public:
  void CloseStore();

 protected:
  void OnButtonClick() override { CloseStore(); }
};

}  // namespace game
