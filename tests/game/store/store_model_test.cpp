/*
 * Checks the store's data rules without any panel: loading page and item assets, the saved lock
 * flags, which items can be sold or given as gifts, and the content validator. Each test writes
 * JSON files to a folder of its own, loads them through the asset database or runs the validator
 * over them, and compares the result. A page lists its items by path, so the item files must be
 * written before the page list is loaded. Loaded assets are cached, so the cache is cleared after
 * each test and between cases that reuse a file name.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/data/Asset.h"
#include "engine/data/ContentValidator.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/core/Saves.h"
#include "game/core/StoreCatalogRules.h"
#include "game/store/StoreItemSettings.h"
#include "game/store/StorePageSettings.h"
#include "tests/support/EngineFixture.h"

using namespace game;
namespace fs = std::filesystem;

namespace {

// A content folder of store assets written per test.
class StoreModelTest : public testing_support::EngineTest {
 protected:
  // A member, so that the folder exists before MakeConfig gives its path to the engine and lasts
  // until after TearDown.
  testing_support::TempDir content;
  engine::EngineConfig MakeConfig() override {
    auto c = EngineTest::MakeConfig();
    c.contentDir = content.path();
    return c;
  }
  // Creates missing folders and replaces an existing file. The stream is a temporary that closes
  // at the end of the statement, so the text is on disk before anything loads it.
  void Write(const std::string& path, const nlohmann::json& j) {
    fs::create_directories((fs::path(content.path()) / path).parent_path());
    std::ofstream(fs::path(content.path()) / path) << j.dump(2);
  }
  // An item asset at items/ID.json.
  std::string Item(const std::string& id, bool locked = true, int videos = 0, bool canBeSell = true, int price = 500) {
    const std::string path = "items/" + id + ".json";
    Write(path, {{"type", "StoreItemSettings"}, {"_id", id}, {"_isLocked", locked}, {"_videoAdsCount", videos},
                 {"_canBeSell", canBeSell}, {"_price", price}, {"_sprite", "sprite:coin"}});
    return path;
  }
  // Writes the same pages.json every time, so clear the cache before a second call in one test.
  // Returns null when the load is refused or gives another type; the load's message goes to error
  // if the caller passed one.
  std::shared_ptr<StorePageSettings> Pages(const nlohmann::json& pages, std::string* error = nullptr) {
    Write("pages.json", {{"type", "StorePageSettings"}, {"_storePages", pages}});
    std::string e;
    auto asset = std::dynamic_pointer_cast<StorePageSettings>(engine::AssetDatabase::Load("pages.json", e));
    if (error) *error = e;
    return asset;
  }
  // Turns items into ids, so that a failed comparison prints readable lists and also checks the
  // order.
  static std::vector<std::string> Ids(const std::vector<const IItemSettings*>& items) {
    std::vector<std::string> ids;
    for (const auto* i : items) ids.push_back(i->Id());
    return ids;
  }
  void TearDown() override {
    engine::AssetDatabase::ClearCache();
    EngineTest::TearDown();
  }
};

TEST_F(StoreModelTest, PagesListTheirItemsInOrderAndTheGiftIsLookedUpOnTheFirstPageOnly) {
  auto pages = Pages({{{"_pageType", "Weapons"}, {"_items", {Item("1"), Item("2")}}},
                      {{"_pageType", "Special"}, {"_items", {Item("3")}}}});
  ASSERT_TRUE(pages);
  EXPECT_EQ(pages->StorePages()[1].PageType(), "Special");
  EXPECT_EQ(Ids(pages->AllItems()), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_NE(pages->FindItem("3"), nullptr);
  EXPECT_NE(pages->FindOnFirstPage("2"), nullptr);
  // Item 3 is in the asset, as FindItem has just shown, but on the second page, where a gift is
  // not looked for.
  EXPECT_EQ(pages->FindOnFirstPage("3"), nullptr);
  EXPECT_EQ(pages->FindOnFirstPage(""), nullptr);
}

TEST_F(StoreModelTest, BadStoreFilesAreRefusedNamingTheFault) {
  // An asset of another type, for the case below that lists it as a store item.
  Write("settings/GameSettings.json", {{"type", "GameSettings"}});
  const struct {
    nlohmann::json pages;
    std::string expected;
  } cases[] = {
      {nlohmann::json::array(), "the list is empty"},
      {{{{"_pageType", "A"}, {"_items", nlohmann::json::array()}}}, "the page has no items"},
      {{{{"_pageType", "A"}, {"_items", {"settings/GameSettings.json"}}}}, "is not a store item"},
      {{{{"_pageType", "A"}, {"_items", {Item("1")}}}, {{"_pageType", "B"}, {"_items", {Item("1")}}}},
       "item id \"1\" is listed twice"},
  };
  for (const auto& c : cases) {
    // All cases use the same file names, and without this a load could be answered from the cache
    // of an earlier case.
    engine::AssetDatabase::ClearCache();
    std::string error;
    EXPECT_FALSE(Pages(c.pages, &error)) << c.pages;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
  // An item can also be refused on its own, without a page list: a negative price must produce a
  // message naming the field.
  Write("bad.json", {{"type", "StoreItemSettings"}, {"_id", "4"}, {"_price", -10}});
  std::string error;
  EXPECT_FALSE(engine::AssetDatabase::Load("bad.json", error));
  EXPECT_NE(error.find("_price"), std::string::npos) << error;
}

TEST_F(StoreModelTest, AVideoItemStartsLockedOnAFreshInstallation) {
  Pages({{{"_pageType", "A"}, {"_items", {Item("7", /*locked=*/false, /*videos=*/2)}}}});
  auto item = engine::AssetDatabase::Load<StoreItemSettings>("items/7.json");
  ASSERT_TRUE(item);
  EXPECT_TRUE(Saves::StoreItem(*item).IsLocked());
  // The flag is stored under the id followed by "Locked". The default is 0, so reading 1 proves
  // that the value was written.
  EXPECT_EQ(engine::PreferenceStore::Get().GetInt("7Locked", 0), 1);
}

TEST_F(StoreModelTest, ForSaleAndGiftRulesFollowTheLockFlagsAndTheirConditions) {
  auto pages = Pages({{{"_pageType", "A"},
                       {"_items", {Item("0", false), Item("1"), Item("2", true, 3), Item("3", true, 0, false)}}},
                      {{"_pageType", "B"}, {"_items", {Item("4")}}}});
  ASSERT_TRUE(pages);
  // Item 0 is unlocked, 2 needs videos and 3 is not for sale, which leaves 1 and 4.
  EXPECT_EQ(Ids(store_rules::LockedItemsForSale(*pages)), (std::vector<std::string>{"1", "4"}))
      << "sellable, locked, not a video item; every page";
  // Item 0 is unlocked, 1 is the current gift and 3 is not for sale, which leaves 2 and 4.
  EXPECT_EQ(Ids(store_rules::GiftCandidates(*pages, "1")), (std::vector<std::string>{"2", "4"}))
      << "gifts may be video items; the current gift is left out";

  // With 2 and 4 unlocked, the current gift is the only candidate left, so leaving it out would
  // give an empty list.
  Saves::StoreItem(*pages->FindItem("2")).SetIsLocked(false);
  Saves::StoreItem(*pages->FindItem("4")).SetIsLocked(false);
  EXPECT_EQ(Ids(store_rules::GiftCandidates(*pages, "1")), (std::vector<std::string>{"1"}))
      << "the last locked item is drawn again";
  EXPECT_EQ(store_rules::DrawId(store_rules::GiftCandidates(*pages, "1")), "1");
  Saves::StoreItem(*pages->FindItem("1")).SetIsLocked(false);
  // With nothing left to give, the draw returns an empty id instead of failing.
  EXPECT_EQ(store_rules::DrawId(store_rules::GiftCandidates(*pages, "1")), "");
}

// The content check of the real folder layout: items must name weapons, and every floppy
// weapon must be a gift the win panel can show.
TEST_F(StoreModelTest, TheValidatorNamesAnItemWithoutAWeaponAndAFirstGiftOffTheFirstPage) {
  const fs::path repo = std::getenv("PLIMSETT_CONTENT_DIR") ? std::getenv("PLIMSETT_CONTENT_DIR") : PLIMSETT_DEFAULT_CONTENT_DIR;
  fs::create_directories(fs::path(content.path()) / "settings");
  // The weapon list and images are copied from the real content, so the ids below are compared
  // with real weapons while the store pages stay the test's own.
  fs::copy(repo / "settings/WeaponsConfig.json", fs::path(content.path()) / "settings/WeaponsConfig.json");
  fs::copy(repo / "images", fs::path(content.path()) / "images", fs::copy_options::recursive);
  Write("scenes/build.json", {{"scenes", nlohmann::json::array()}});
  auto item = [&](const std::string& id) {
    const std::string path = "settings/store/items/Item_" + id + ".json";
    Write(path, {{"type", "StoreItemSettings"}, {"_id", id}, {"_isLocked", true}});
    return path;
  };
  // Id 42 is the one that names no weapon.
  nlohmann::json first = {item("0"), item("2"), item("4"), item("7"), item("9"), item("42")};
  nlohmann::json second = {item("11")};  // floppy, but not where the win panel looks
  // Written to the real asset path and not to pages.json, because ValidateAll takes no path.
  Write(StorePageSettings::ASSET_PATH,
        {{"type", "StorePageSettings"},
         {"_storePages", {{{"_pageType", "A"}, {"_items", first}}, {{"_pageType", "B"}, {"_items", second}}}}});
  // Joins all errors into one text, so the checks do not depend on their order or on what else is
  // reported.
  std::string all;
  for (const auto& e : engine::ContentValidator::ValidateAll().errors) all += e.ToString() + "\n";
  EXPECT_NE(all.find("item id \"42\" names no weapon"), std::string::npos) << all;
  EXPECT_NE(all.find("floppy weapon \"11\" can be the first gift"), std::string::npos) << all;
  // Weapon 2 is on the first page, so the gift rule that names 11 must not name it.
  EXPECT_EQ(all.find("floppy weapon \"2\""), std::string::npos) << all;
}

}  // namespace
