#pragma once
// A button that opens the panel `_id` through the panel manager.

#include "game/ui/OwnButtonClick.h"
#include "game/ui/PanelId.h"

namespace game {

class OpenPanelById : public OwnButtonClick {
  PLIMSETT_COMPONENT(OpenPanelById)

 public:
  void OnClick();

  void VisitFields(engine::FieldVisitor& v) override;

 protected:
  void OnButtonClick() override { OnClick(); }

 private:
  PanelId _id = PanelId::StartPanel;
};

}  // namespace game
