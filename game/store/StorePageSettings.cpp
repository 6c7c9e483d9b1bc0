/*
 * Turns the store's page entries into item settings and checks them when the asset is loaded. The
 * item lists are built anew on each call, but their pointers lead to the assets the pages refer
 * to, not to copies. Lookups search in display order and return the first match.
 */
#include "game/store/StorePageSettings.h"

#include <fmt/format.h>

#include <set>

namespace game {

std::vector<const IItemSettings*> StorePage::Items() const {
  std::vector<const IItemSettings*> items;
  items.reserve(_items.size());
  // Null entries and other kinds of asset fail the cast and are dropped, so positions can shift:
  // in A, null, B the item B comes back at index 1, not 2.
  for (const auto& ref : _items)
    if (const auto* item = dynamic_cast<const IItemSettings*>(ref.get())) items.push_back(item);
  return items;
}

void StorePage::VisitFields(engine::FieldVisitor& v) {
  v("_pageType", _pageType);
  v("_items", _items);
  v("_storePage", _storePage);
}

std::vector<const IItemSettings*> StorePageSettings::AllItems() const {
  std::vector<const IItemSettings*> all;
  for (const StorePage& page : _storePages) {
    std::vector<const IItemSettings*> items = page.Items();
    all.insert(all.end(), items.begin(), items.end());
  }
  return all;
}

const IItemSettings* StorePageSettings::FindItem(const std::string& id) const {
  for (const StorePage& page : _storePages)
    for (const IItemSettings* item : page.Items())
      if (item->Id() == id) return item;
  return nullptr;
}

const IItemSettings* StorePageSettings::FindOnFirstPage(const std::string& id) const {
  // An empty id never matches here, and front() needs at least one page.
  if (id.empty() || _storePages.empty()) return nullptr;
  for (const IItemSettings* item : _storePages.front().Items())
    if (item->Id() == id) return item;
  return nullptr;
}

void StorePageSettings::VisitFields(engine::FieldVisitor& v) { v("_storePages", _storePages); }

void StorePageSettings::OnLoaded(const engine::DataContext& context) {
  if (_storePages.empty()) context.Report("_storePages", "the list is empty; the store needs at least one page");
  std::set<std::string> ids;
  for (size_t p = 0; p < _storePages.size(); ++p) {
    const StorePage& page = _storePages[p];
    const std::string field = fmt::format("_storePages[{}]", p);
    if (page._items.empty()) context.Report(field + "._items", "the page has no items");
    // The raw entries are walked instead of Items(), so that the reported index is the entry's
    // place in the asset.
    for (size_t i = 0; i < page._items.size(); ++i) {
      const std::string itemField = fmt::format("{}._items[{}]", field, i);
      const auto* item = dynamic_cast<const IItemSettings*>(page._items[i].get());
      if (!item) {
        context.Report(itemField, page._items[i] ? fmt::format("'{}' is not a store item", page._items[i].path())
                                                 : std::string("expected the path of a store item"));
        continue;
      }
      // Two cells would share one lock flag and one selection.
      if (!ids.insert(item->Id()).second)
        context.Report(itemField, fmt::format("item id \"{}\" is listed twice", item->Id()));
    }
  }
}

PLIMSETT_REGISTER_ASSET(StorePageSettings)

}  // namespace game
