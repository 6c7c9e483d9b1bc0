/*
 * Builds the strip of store pages from the settings asset when the component is enabled and
 * destroys it when disabled. Initialize spawns a container per page and a cell per item, then
 * subscribes to the cells' clicks, which lead to SelectItem, and to the pager, which leads to
 * UpdatePageIndex. Questions about items for sale are answered from the settings asset and so work
 * without cells; methods that return cells read _storeItems, which Initialize fills and Close
 * empties.
 */
#include "game/store/StoreController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/PrefabLibrary.h"
#include "engine/data/RefField.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Saves.h"
#include "game/core/StoreCatalogRules.h"
#include "game/store/IStoreItem.h"
#include "game/store/StoreScrollSnap.h"

namespace game {

void StoreController::VisitFields(engine::FieldVisitor& v) {
  v("_storePageSettings", _storePageSettings);
  v("_storeItemComponent", _storeItemComponent);
  v("_content", _content);
  v("_storeScrollSnap", _storeScrollSnap);
  v("_storePageViewElements", _storePageViewElements);
}

void StoreController::OnEnable() { Initialize(); }
void StoreController::OnDisable() { Close(); }

// The cell is stored as a Component and the interface is reached by a cross-cast. A null reference
// gives null, so callers test the result.
IStoreItem* StoreController::ItemOf(const Cell& c) { return dynamic_cast<IStoreItem*>(c.cell.get()); }

int StoreController::PageCount() const {
  return _storePageSettings ? static_cast<int>(_storePageSettings->StorePages().size()) : 0;
}

std::vector<IStoreItem*> StoreController::StoreItems() const {
  std::vector<IStoreItem*> items;
  for (const Cell& c : _storeItems)
    if (IStoreItem* item = ItemOf(c)) items.push_back(item);
  return items;
}

void StoreController::Initialize() {
  // A repeated call tears the old strip down first; otherwise its containers and subscriptions
  // would stay beside the new ones.
  if (_initialized) Close();
  _pages.clear();
  _storeItems.clear();
  game::StorePageSettings* settings = _storePageSettings.get();
  engine::ui::RectTransform* content = _content.get();
  if (!settings || !content) {
    engine::Log::Error("{}: the store needs its page settings and a content strip", gameObject()->path());
    return;
  }
  _initialized = true;
  const auto& pages = settings->StorePages();
  const int pageCount = static_cast<int>(pages.size());
  if (auto* grid = content->gameObject()->GetComponent<engine::ui::GridLayoutGroup>()) {
    grid->constraint = engine::ui::GridLayoutGroup::Constraint::FixedColumnCount;
    // At least one column is kept even with no pages. The strip's width follows the page count: 3
    // pages with cells 400 wide give 1200.
    grid->constraintCount = std::max(1, pageCount);  // the pages lie in one row
    content->SetSizeDelta({grid->cellSize.x * static_cast<float>(pageCount), 0.0f});
  }
  for (int p = 0; p < pageCount; ++p) {
    const StorePage& page = pages[static_cast<size_t>(p)];
    engine::GameObject* container = engine::PrefabLibrary::Spawn(page.Page(), content);
    if (!container) {
      engine::Log::Error("{}: no page template '{}' for store page {}", gameObject()->path(), page.Page(), p);
      continue;
    }
    // Inside this loop the name settings means the item and hides the page settings above.
    for (const IItemSettings* settings : page.Items()) {
      engine::GameObject* go = engine::PrefabLibrary::Spawn(_storeItemComponent, container->transform());
      auto* item = go ? go->GetComponent<IStoreItem>() : nullptr;
      if (!item) {
        engine::Log::Error("{}: the cell template '{}' has no store cell", gameObject()->path(), _storeItemComponent);
        // A spawned object without a store cell is removed, so that it takes no place on the page.
        if (go) engine::Destroy(go);
        continue;
      }
      // The settings must be in place before Init, which draws the cell from them.
      item->SetSettings(settings);
      go->SetName("StoreItem_" + settings->Id());  // scripts and the bot tap cells by name
      // The cell keeps p, the page's index in the settings, which GetCurrentPageItems compares
      // with CurrentPage.
      Cell cell{engine::Ref<engine::Component>(dynamic_cast<engine::Component*>(item)), p, {}};
      cell.click = item->OnItemClicked().Subscribe([this](const std::string& id) { SelectItem(id); });
      item->Init();
      _storeItems.push_back(std::move(cell));
    }
    _pages.emplace_back(container->GetComponent<engine::ui::RectTransform>());
  }
  if (game::StoreScrollSnap* snap = _storeScrollSnap.get()) {
    snap->Init();
    _pageHandle = snap->OnChangeIndex.Subscribe([this](int index) { UpdatePageIndex(index); });
    // This direct call shows the starting page's decorations without waiting for the first page
    // change.
    UpdatePageIndex(snap->CurrentIndex());
  } else {
    UpdatePageIndex(0);
  }
}

void StoreController::Close() {
  // The callback captures this, so it is removed from the pager first; clearing the handle keeps a
  // second Close from unsubscribing again.
  if (game::StoreScrollSnap* snap = _storeScrollSnap.get(); snap && _pageHandle) snap->OnChangeIndex.Unsubscribe(_pageHandle);
  _pageHandle = {};
  DestroyStoreItems();
  DisableAllViewObjects();
  _initialized = false;
}

// Click handlers are removed while the cells still exist. The cells were spawned inside the page
// containers, so only the containers are destroyed here.
void StoreController::DestroyStoreItems() {
  for (Cell& c : _storeItems)
    if (IStoreItem* item = ItemOf(c); item && c.click) item->OnItemClicked().Unsubscribe(c.click);
  _storeItems.clear();
  for (auto& page : _pages)
    if (engine::ui::RectTransform* rect = page.get()) engine::Destroy(rect->gameObject());
  _pages.clear();
}

void StoreController::DisableAllViewObjects() {
  for (const StorePageViewElements& view : _storePageViewElements)
    for (const auto& element : view.Elements())
      if (engine::GameObject* go = element.get(); go && go->activeSelf()) go->SetActive(false);
}

void StoreController::StartDrag() { DisableAllViewObjects(); }

void StoreController::UpdatePageIndex(int value) {
  // Everything is hidden before the matching kind is shown, so an element listed under several
  // kinds ends up visible if one of them matches.
  DisableAllViewObjects();
  const int pages = PageCount();
  // Without pages the upper bound below would be -1, which std::clamp does not allow.
  if (pages == 0) return;
  // With 3 pages, -1 becomes 0 and 7 becomes 2.
  value = std::clamp(value, 0, pages - 1);
  const std::string& type = _storePageSettings->StorePages()[static_cast<size_t>(value)].PageType();
  for (const StorePageViewElements& view : _storePageViewElements) {
    if (view.PageType() != type) continue;
    for (const auto& element : view.Elements())
      if (engine::GameObject* go = element.get()) go->SetActive(true);
  }
}

int StoreController::CurrentPage() const {
  const game::StoreScrollSnap* snap = _storeScrollSnap.get();
  const int pages = PageCount();
  return pages == 0 ? 0 : std::clamp(snap ? snap->CurrentIndex() : 0, 0, pages - 1);
}

void StoreController::SelectItem(const std::string& value) {
  IStoreItem* chosen = nullptr;
  for (const Cell& c : _storeItems) {
    IStoreItem* item = ItemOf(c);
    if (item && item->Settings() && item->Settings()->Id() == value) {
      chosen = item;
      break;
    }
  }
  if (!chosen) {
    engine::Log::Error("Selected hole is empty");
    return;
  }
  if (chosen->IsLocked()) return;
  // This must run before Select. A cell finds out whether it is selected by comparing its id with
  // the saved one, so once the new id is written the old cell would no longer answer yes and would
  // keep its frame.
  for (IStoreItem* item : StoreItems())
    if (item->IsSelected()) item->Deselect();
  chosen->Select();
}

std::vector<const IItemSettings*> StoreController::GetLockedStoreItems() const {
  if (!_storePageSettings) return {};
  return store_rules::LockedItemsForSale(*_storePageSettings);
}

std::vector<const IItemSettings*> StoreController::GetCurrentPageLockedItems() const {
  std::vector<const IItemSettings*> result;
  if (PageCount() == 0) return result;
  const StorePage& page = _storePageSettings->StorePages()[static_cast<size_t>(CurrentPage())];
  const std::vector<const IItemSettings*> forSale = GetLockedStoreItems();
  // The result keeps the page's order and matches items by pointer, not by id: a page of A, B, C
  // with C and A for sale gives A, C.
  for (const IItemSettings* item : page.Items())
    if (std::find(forSale.begin(), forSale.end(), item) != forSale.end()) result.push_back(item);
  return result;
}

std::vector<IStoreItem*> StoreController::GetCurrentPageItems() const {
  std::vector<IStoreItem*> result;
  const int page = CurrentPage();
  for (const Cell& c : _storeItems)
    if (IStoreItem* item = ItemOf(c); item && c.page == page) result.push_back(item);
  return result;
}

bool StoreController::IsStoreObjectCanBuy() const {
  const int coins = Saves::SoftCurrency().Value();
  // An exact match is enough: 100 coins cover a price of 100 but not 101.
  for (const IItemSettings* item : GetLockedStoreItems())
    if (item->IsLocked() && item->Price() <= coins) return true;
  return false;
}

void StoreController::UnlockAll() {
  if (!_storePageSettings) return;
  for (const IItemSettings* item : _storePageSettings->AllItems())
    if (item) Saves::StoreItem(*item).SetIsLocked(false);
  engine::PreferenceStore::Get().Save();  // the lock writes do not flush by themselves
  // Init reads the saved lock state again, which takes the lock overlays off the open cells.
  for (IStoreItem* item : StoreItems()) item->Init();
}

PLIMSETT_REGISTER_COMPONENT(StoreController)

}  // namespace game
