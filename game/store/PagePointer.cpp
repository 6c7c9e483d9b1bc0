/*
 * Switches a page dot's lit look by activating the `_on` object, whose own active flag is the only
 * state kept; without that object the calls do nothing and IsActive() is false.
 */
#include "game/store/PagePointer.h"

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/RefField.h"

namespace game {

void PagePointer::VisitFields(engine::FieldVisitor& v) { v("_on", _on); }

void PagePointer::Enable() {
  if (engine::GameObject* on = _on.get()) on->SetActive(true);
}

void PagePointer::Disable() {
  if (engine::GameObject* on = _on.get()) on->SetActive(false);
}

bool PagePointer::IsActive() const {
  const engine::GameObject* on = _on.get();
  return on && on->activeSelf();
}

PLIMSETT_REGISTER_COMPONENT(PagePointer)

}  // namespace game
