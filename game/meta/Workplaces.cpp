/*
 * Switches between four views of a place by key while the debug overlay is visible, leaving one
 * active and the others inactive.
 */
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Fields.h"
#include "game/meta/Workplaces.h"

#include "engine/core/GameObject.h"
#include "engine/data/RefField.h"
#include "engine/debug/DebugOverlay.h"
#include "engine/input/Input.h"

namespace game {

void Workplaces::VisitFields(engine::FieldVisitor& v) {
  v("locked", _locked);
  v("buy", _buy);
  v("notEnoughMoney", _notEnoughMoney);
  v("bought", _bought);
}

void Workplaces::Update() {
  // Only for whoever opened the debug overlay: a player's stray key press changes nothing.
  if (!engine::DebugOverlay::visible()) return;
  using engine::Input;
  using engine::KeyCode;
  // The four tests are independent: if A and F are released in the same frame, both run and the
  // later one, bought, stays shown.
  if (Input::GetKeyUp(KeyCode::A)) ShowOnly(_locked);
  if (Input::GetKeyUp(KeyCode::S)) ShowOnly(_buy);
  if (Input::GetKeyUp(KeyCode::D)) ShowOnly(_notEnoughMoney);
  if (Input::GetKeyUp(KeyCode::F)) ShowOnly(_bought);
}

void Workplaces::ShowOnly(const engine::Ref<engine::GameObject>& view) {
  // Views are matched by the address of the field, so `view` must be one of these four members; a
  // copy would match none and hide them all. Unset references are skipped.
  for (const auto* v : {&_locked, &_buy, &_notEnoughMoney, &_bought})
    if (*v) (*v)->SetActive(v == &view);
}

PLIMSETT_REGISTER_COMPONENT(Workplaces)

}  // namespace game
