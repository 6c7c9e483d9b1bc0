#pragma once
// The weapon store's content: its pages in order (content/settings/store/StorePageSettings.json).
// The store screens, the win and gift panels and the game manager read the same asset.

#include <string>
#include <vector>

#include "engine/data/Asset.h"
#include "game/core/IStoreCatalog.h"
#include "game/store/StorePage.h"

namespace game {

class StorePageSettings : public engine::AssetBase, public IStoreCatalog {
  PLIMSETT_ASSET(StorePageSettings)

 public:
  static constexpr const char* ASSET_PATH = "settings/store/StorePageSettings.json";

  const std::vector<StorePage>& StorePages() const { return _storePages; }
  // Every item of every page, pages in order, items in order within a page.
  std::vector<const IItemSettings*> AllItems() const override;
  // The first item of any page with this id, or null.
  const IItemSettings* FindItem(const std::string& id) const;
  // The first item of the first page with this id, or null (the win panel looks nowhere else).
  const IItemSettings* FindOnFirstPage(const std::string& id) const;

  void VisitFields(engine::FieldVisitor& v) override;
  // Reports an empty page list, an empty page, entries that are not store items and ids
  // listed twice.
  void OnLoaded(const engine::DataContext& context) override;

 private:
  std::vector<StorePage> _storePages;
};

}  // namespace game
