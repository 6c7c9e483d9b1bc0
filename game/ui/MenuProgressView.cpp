/*
 * Collects the ProgressItem children in Awake, inactive ones included, and fills them from the
 * saved progress on each enable.
 */
#include "engine/data/ComponentRegistry.h"
#include "game/ui/MenuProgressView.h"

#include "engine/core/GameObject.h"
#include "game/core/Saves.h"
#include "game/ui/ProgressItem.h"
#include "game/ui/ProgressStrip.h"

namespace game {

void MenuProgressView::Awake() {
  _items.clear();
  for (ProgressItem* item : gameObject()->GetComponentsInChildren<ProgressItem>(true)) _items.emplace_back(item);
}

void MenuProgressView::OnEnable() {
  const auto strip = ComputeProgressStrip(Saves::LevelComplete().Value(), static_cast<int>(_items.size()));
  // Items and strip entries are matched by index, so a destroyed item is skipped without shifting
  // those after it.
  for (size_t i = 0; i < _items.size(); ++i)
    if (ProgressItem* item = _items[i].get()) item->Init(strip[i].state, strip[i].level);
}

PLIMSETT_REGISTER_COMPONENT(MenuProgressView)

}  // namespace game
