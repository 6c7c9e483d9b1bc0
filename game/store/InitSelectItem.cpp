/*
 * Waits frame by frame until the cell found on enabling has its settings, then calls Select() if
 * the cell counts as selected; disabling stops the wait.
 */
#include "game/store/InitSelectItem.h"

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "game/store/IStoreItem.h"

namespace game {

void InitSelectItem::OnEnable() {
  auto* item = GetComponent<IStoreItem>();
  if (!item) return;
  _check = engine::StartSequence(*this, WaitForSettings(engine::Ref<engine::Component>(dynamic_cast<engine::Component*>(item))));
}

void InitSelectItem::OnDisable() {
  engine::StopSequence(_check);
  _check = {};
}

// The cell is resolved from the reference on each pass, because it may be destroyed between
// frames.
engine::Task InitSelectItem::WaitForSettings(engine::Ref<engine::Component> cell) {
  for (;;) {
    auto* item = dynamic_cast<IStoreItem*>(cell.get());
    if (!item) co_return;  // the cell went away
    if (item->Settings()) {
      if (item->IsSelected()) item->Select();
      co_return;
    }
    co_await engine::EndOfFrame();
  }
}

PLIMSETT_REGISTER_COMPONENT(InitSelectItem)

}  // namespace game
