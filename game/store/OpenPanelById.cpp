/*
 * A click passes the configured panel id to the UI instance as an integer; without an instance
 * nothing happens.
 */
#include "game/store/OpenPanelById.h"

#include "engine/data/ComponentRegistry.h"
#include "game/ui/UI.h"

namespace game {

void OpenPanelById::VisitFields(engine::FieldVisitor& v) { v("_id", _id); }

void OpenPanelById::OnClick() {
  if (UI* ui = UI::Instance()) ui->Open(static_cast<int>(_id));
}

PLIMSETT_REGISTER_COMPONENT(OpenPanelById)

}  // namespace game
