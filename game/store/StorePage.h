#pragma once
// One page of the weapon store: its kind (matched against the page decorations) and its items
// in display order. The items are item settings assets (IItemSettings).

#include <string>
#include <vector>

#include "engine/data/Asset.h"
#include "game/core/IItemSettings.h"

namespace game {

class StorePage {
 public:
  const std::string& PageType() const { return _pageType; }
  // The page's items in display order; entries that are not store items are left out.
  std::vector<const IItemSettings*> Items() const;
  // Prefab of the page's container; the cells are created inside it.
  const std::string& Page() const { return _storePage; }

  void VisitFields(engine::FieldVisitor& v);

 private:
  friend class StorePageSettings;
  std::string _pageType;
  std::vector<engine::AssetRef<engine::AssetBase>> _items;
  std::string _storePage;
};

}  // namespace game
