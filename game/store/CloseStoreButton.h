#pragma once
// A generic close button for a store shown as a plain object rather than a panel: hides it, or
// removes it for good.

#include "engine/core/Object.h"
#include "game/ui/OwnButtonClick.h"

namespace game {

class CloseStoreButton : public OwnButtonClick {
  PLIMSETT_COMPONENT(CloseStoreButton)

 public:
  void OnClick();
  void Destroy();

  void VisitFields(engine::FieldVisitor& v) override;

 protected:
  void OnButtonClick() override { OnClick(); }

 private:
  engine::Ref<engine::GameObject> _store;
};

}  // namespace game
