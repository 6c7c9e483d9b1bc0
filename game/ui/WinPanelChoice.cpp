/*
 * Reads the configured panel kind in Awake, then hides and destroys the other win panel's object;
 * with that reference empty both steps are skipped.
 */
#include "game/ui/WinPanelChoice.h"

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/RefField.h"

namespace game {

void WinPanelChoice::VisitFields(engine::FieldVisitor& v) {
  v("_winPanel", _winPanel);
  v("_winPanelObject", _winPanelObject);
  v("_winGiftPanelObject", _winGiftPanelObject);
}

void WinPanelChoice::Awake() {
  engine::GameObject* unused = (_winPanel == WinPanelKind::WinPanel ? _winGiftPanelObject : _winPanelObject).get();
  if (!unused) return;
  // Destroy takes effect later, so hiding comes first.
  unused->SetActive(false);
  engine::Destroy(unused);  // the panel manager skips a panel on its way out
}

PLIMSETT_REGISTER_COMPONENT(WinPanelChoice)

}  // namespace game
