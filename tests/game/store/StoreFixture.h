/*
 * Gives store tests a ready screen and short helpers to open the store, buy, and read or change
 * item locks. SetUp loads the page and economy assets, while the screens are built only when the
 * store is first opened, so the panel helpers need OpenStore before them. Lock state lives in the
 * saves, which lets a test compare what survives Relaunch with what Reinstall wipes.
 */
#pragma once
// The game's canvas with the real store panel over the shipped store pages.

#include <string>
#include <vector>

#include "engine/data/Asset.h"
#include "engine/ui/Button.h"
#include "game/core/EconomicConfig.h"
#include "game/core/Saves.h"
#include "game/store/CustomOpenStoreItemButton.h"
#include "game/store/IStoreItem.h"
#include "game/store/StoreController.h"
#include "game/store/StorePageSettings.h"
#include "tests/game/ui/ScreensFixture.h"

namespace store_test {

class StoreTest : public testing_support::ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    LoadAssets();
    // Set here and not in LoadAssets, so that a relaunch keeps the selection the player had.
    game::Saves::SelectedStoreItem().SetValue("0");
  }
  void LoadAssets() {
    pages = engine::AssetDatabase::Load<game::StorePageSettings>(game::StorePageSettings::ASSET_PATH);
    economy = engine::AssetDatabase::Load<game::EconomicConfig>("settings/EconomicConfig.json");
    ASSERT_TRUE(pages && economy);
  }
  // A new installation: fresh engine, data and screens.
  void Reinstall() {
    // The asset handles are dropped before the engine goes down, so that none outlives the engine
    // that loaded it.
    pages.reset();
    economy.reset();
    TearDown();
    // The old canvas went with the engine; null makes BuildScreensOnce build a new one.
    _canvas = nullptr;
    SetUp();
  }
  // The game closed and started again on the same data.
  void Relaunch() {
    pages.reset();
    economy.reset();
    RestartEngine();
    _canvas = nullptr;
    LoadAssets();
  }
  void OpenStore() {
    BuildScreensOnce();
    Open(game::PanelId::Store);
  }
  void BuildScreensOnce() {
    if (!_canvas) BuildScreens();
  }
  game::StoreController* store() const {
    engine::GameObject* go = Find("StorePanel");
    return go ? go->GetComponent<game::StoreController>() : nullptr;
  }
  game::CustomOpenStoreItemButton* openButton() const {
    engine::GameObject* go = Find("StorePanel/OpenRandomButton");
    return go ? go->GetComponent<game::CustomOpenStoreItemButton>() : nullptr;
  }
  bool OpenButtonUsable() const {
    engine::GameObject* go = Find("StorePanel/OpenRandomButton");
    return go && go->activeInHierarchy() && go->GetComponent<engine::ui::Button>()->IsInteractable();
  }
  game::IStoreItem* Cell(const std::string& id) const {
    // Needs a built store panel, as store() returns null before that. Cells without settings are
    // skipped, and an id that no cell shows gives null.
    for (game::IStoreItem* item : store()->StoreItems())
      if (item->Settings() && item->Settings()->Id() == id) return item;
    return nullptr;
  }
  bool Locked(const std::string& id) const {
    const game::IItemSettings* item = pages->FindItem(id);
    // An unknown id also gives false, so false alone does not prove that the item is unlocked.
    return item && game::Saves::StoreItem(*item).IsLocked();
  }
  // The id must exist in the pages, since the result of FindItem is used directly.
  void Unlock(const std::string& id) const { game::Saves::StoreItem(*pages->FindItem(id)).SetIsLocked(false); }
  // Ids of the first page's coin items still locked.
  std::vector<std::string> LockedOnTheCoinPage() const {
    std::vector<std::string> ids;
    for (const game::IItemSettings* item : pages->StorePages()[0].Items())
      if (item->CanBeSell() && item->VideoAdsCount() <= 0 && game::Saves::StoreItem(*item).IsLocked())
        ids.push_back(item->Id());
    return ids;
  }
  int PriceAt(int purchase) const {
    const auto& prices = economy->StorePrices();
    // Purchases past the end of the list keep paying the last price: with three prices, purchase 5
    // reads index 2. The list must not be empty.
    return prices[std::min<size_t>(static_cast<size_t>(purchase), prices.size() - 1)];
  }
  // Presses the open button and waits out the roulette (at most eight candidates: 3 s).
  void Buy() {
    Press("StorePanel/OpenRandomButton");
    // Four seconds of ticks leave one second to spare after the longest roulette.
    Tick(60 * 4);
  }

  std::shared_ptr<game::StorePageSettings> pages;
  std::shared_ptr<game::EconomicConfig> economy;
};

}  // namespace store_test
