/*
 * A click deactivates the referenced store object, which can be shown again, while Destroy()
 * removes it; both do nothing when the reference is empty.
 */
#include "game/store/CloseStoreButton.h"

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/RefField.h"

namespace game {

void CloseStoreButton::VisitFields(engine::FieldVisitor& v) { v("_store", _store); }

void CloseStoreButton::OnClick() {
  if (engine::GameObject* store = _store.get()) store->SetActive(false);
}

void CloseStoreButton::Destroy() {
  if (engine::GameObject* store = _store.get()) engine::Destroy(store);
}

PLIMSETT_REGISTER_COMPONENT(CloseStoreButton)

}  // namespace game
