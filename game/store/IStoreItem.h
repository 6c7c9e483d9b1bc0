#pragma once
// A cell of the store: one item with its picture and its locked, unlocked and selected looks.
// The store controller creates the cells, gives each its item and listens to its clicks; the
// random unlock highlights, unlocks and clicks them.

#include <string>

#include "engine/events/Event.h"
#include "game/core/IItemSettings.h"

namespace game {

class IStoreItem {
 public:
  virtual ~IStoreItem() = default;
  virtual const IItemSettings* Settings() const = 0;
  // Set before Init(); the item must outlive the cell (the store's page settings hold it).
  virtual void SetSettings(const IItemSettings* settings) = 0;
  // Raised with the item's id when the cell is tapped.
  virtual engine::Event<std::string>& OnItemClicked() = 0;
  virtual void Init() = 0;
  virtual bool IsLocked() const = 0;
  virtual bool IsSelected() const = 0;
  virtual void Select() = 0;
  virtual void Deselect() = 0;
  // Shows the highlight for `value` seconds of scaled time.
  virtual void HighLight(float value) = 0;
  virtual void Unlock() = 0;
  virtual void OnClickedInvoke() = 0;
};

}  // namespace game
