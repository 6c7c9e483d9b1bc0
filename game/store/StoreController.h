#pragma once
// The weapon store's panel: builds the strip of pages each time the panel is shown (a page
// container per page, a cell per item) and tears it down when it is hidden; selects the weapon
// of a tapped cell when it is unlocked; shows the current page's decorations; and answers what
// the store's buttons ask (which items are still for sale, here or anywhere).

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/data/Asset.h"
#include "engine/events/Event.h"
#include "game/core/IItemSettings.h"
#include "game/store/StorePageSettings.h"
#include "game/store/StorePageViewElements.h"

namespace engine::ui {
class RectTransform;
}

namespace game {

class IStoreItem;
class StoreScrollSnap;

class StoreController : public engine::Component {
  PLIMSETT_COMPONENT(StoreController)

 public:
  game::StorePageSettings* StorePageSettings() const { return _storePageSettings.get(); }
  game::StoreScrollSnap* StoreScrollSnap() const { return _storeScrollSnap.get(); }
  int PageCount() const;
  // The cells of all pages, page order then item order (empty while the store is hidden).
  std::vector<IStoreItem*> StoreItems() const;

  void Initialize();
  void Close();
  // A cell was tapped: its weapon becomes the selected one, unless it is locked.
  void SelectItem(const std::string& value);
  void UpdatePageIndex(int value);
  // Locked items for sale (sellable, locked, not video items) of all pages / of the current page.
  std::vector<const IItemSettings*> GetLockedStoreItems() const;
  std::vector<const IItemSettings*> GetCurrentPageLockedItems() const;
  std::vector<IStoreItem*> GetCurrentPageItems() const;
  // Some locked item for sale costs no more than the coin balance (by its own price).
  bool IsStoreObjectCanBuy() const;
  int CurrentPage() const;
  void StartDrag();
  void DisableAllViewObjects();
  void DestroyStoreItems();
  // Unlocks every item of every page, saved at once, and shows it on the cells if the store is
  // open (development aid and the debug tools' store cheat).
  void UnlockAll();
  // Layouts assembled in code give their page decorations here.
  void SetPageViewElements(std::vector<StorePageViewElements> elements) { _storePageViewElements = std::move(elements); }

  void VisitFields(engine::FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Cell {
    engine::Ref<engine::Component> cell;  // implements IStoreItem
    int page = 0;
    engine::EventHandle click;
  };
  static IStoreItem* ItemOf(const Cell& c);

  engine::AssetRef<game::StorePageSettings> _storePageSettings;
  std::string _storeItemComponent;  // prefab of a cell
  engine::Ref<engine::ui::RectTransform> _content;
  engine::Ref<game::StoreScrollSnap> _storeScrollSnap;
  std::vector<StorePageViewElements> _storePageViewElements;

  std::vector<Cell> _storeItems;
  std::vector<engine::Ref<engine::ui::RectTransform>> _pages;
  engine::EventHandle _pageHandle;
  bool _initialized = false;
};

}  // namespace game
