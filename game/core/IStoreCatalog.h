#pragma once
// The store's pages as the game flow sees them: every item of every page, pages in order and
// items in order within a page. The store page settings asset implements it.

#include <vector>

#include "game/core/IItemSettings.h"

namespace game {

class IStoreCatalog {
 public:
  virtual ~IStoreCatalog() = default;
  virtual std::vector<const IItemSettings*> AllItems() const = 0;
};

}  // namespace game
