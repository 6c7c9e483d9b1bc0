/*
 * Shows and hides a panel by switching its object on and off; neither task waits for anything, so
 * there is no fade to interrupt.
 */
#include "engine/data/ComponentRegistry.h"
#include "game/ui/PanelExample.h"

#include "engine/core/GameObject.h"
#include "engine/data/FieldVisitor.h"

namespace game {

void PanelExample::VisitFields(engine::FieldVisitor& v) {
  v("_id", _id);
  v("_releaseOnDestroy", _releaseOnDestroy);
}

engine::Task PanelExample::Show() {
  gameObject()->SetActive(true);
  co_return;
}

engine::Task PanelExample::Hide() {
  gameObject()->SetActive(false);
  co_return;
}

PLIMSETT_REGISTER_COMPONENT(PanelExample)

}  // namespace game
