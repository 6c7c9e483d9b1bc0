/*
 * Boots the start-up scene with a chosen item catalogue and chosen saves, then reads the results
 * from the saves, the active scene index and the current panel. The catalogue and the saves are
 * set before BootStartupScene, because the gift is settled during the boot. The first tests use a
 * small catalogue written by the test, and the last group uses the stored store pages. In between,
 * the debug commands and the way into and out of the office are driven through the game manager.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/data/Asset.h"
#include "engine/data/ComponentRegistry.h"
#include "game/core/GameManager.h"
#include "game/core/IFirstGiftSource.h"
#include "game/core/IStoreCatalog.h"
#include "game/core/IStoreOpener.h"
#include "game/core/GameEvents.h"
#include "game/core/Saves.h"
#include "engine/tasks/Task.h"
#include "game/ui/PanelId.h"
#include "tests/game/core/FlowFixture.h"

using namespace game;

namespace {

// Only the four visited fields can come from a catalogue file. The sprite stays empty and the
// price is fixed at 500, so items differ just in what decides whether they qualify as a gift.
struct TestItem final : IItemSettings {
  std::string id;
  bool locked = true;
  int videos = 0;
  bool canBeSell = true;
  std::string sprite;
  const std::string& Id() const override { return id; }
  const std::string& Sprite() const override { return sprite; }
  const std::string& LockedSprite() const override { return sprite; }
  int Price() const override { return 500; }
  bool IsLocked() const override { return locked; }
  int VideoAdsCount() const override { return videos; }
  bool CanBeSell() const override { return canBeSell; }
  void VisitFields(engine::FieldVisitor& v) {
    v("id", id);
    v("locked", locked);
    v("videos", videos);
    v("canBeSell", canBeSell);
  }
};

// The store's pages and the weapons list as the game manager sees them.
class TestCatalog final : public engine::AssetBase, public IStoreCatalog, public IFirstGiftSource {
  PLIMSETT_ASSET(TestCatalog)
 public:
  std::vector<TestItem> items;
  std::string firstGift;
  // The pointers lead into `items` and are valid only until that vector is changed or the
  // catalogue is destroyed.
  std::vector<const IItemSettings*> AllItems() const override {
    std::vector<const IItemSettings*> all;
    for (const auto& i : items) all.push_back(&i);
    return all;
  }
  std::string GetFirstGift() const override { return firstGift; }
  void VisitFields(engine::FieldVisitor& v) override {
    v("items", items);
    v("firstGift", firstGift);
  }
};
PLIMSETT_REGISTER_ASSET(TestCatalog)

class CountingStoreOpener : public engine::Component, public IStoreOpener {
  PLIMSETT_COMPONENT(CountingStoreOpener)
 public:
  void OpenStore() override { ++opens; }
  int opens = 0;
};
PLIMSETT_REGISTER_COMPONENT(CountingStoreOpener)

class StoreHooksTest : public testing_support::FlowTest {
 protected:
  // Both manager fields name the same file, so the item list and the first gift come from one
  // asset. The tests call this before BootStartupScene. The default gift "3" is for tests that do
  // not look at it.
  void UseCatalog(const nlohmann::json& items, const std::string& firstGift = "3") {
    WriteContentFile("settings/catalog.json", {{"type", "TestCatalog"}, {"items", items}, {"firstGift", firstGift}});
    managerFields = {{"storePageSettings", "settings/catalog.json"}, {"weaponsConfig", "settings/catalog.json"}};
  }
};

TEST_F(StoreHooksTest, TheFirstStartTakesTheFirstGiftOfTheWeapons) {
  // With no items to draw from, "5" can only come from GetFirstGift.
  UseCatalog(nlohmann::json::array(), "5");
  BootStartupScene();
  EXPECT_EQ(Saves::GiftIndex().Value(), "5");
}

TEST_F(StoreHooksTest, ALaterStartPicksTheGiftAmongLockedSellableCoinItems) {
  // The first three items fail one condition apiece: 1 is not locked, 2 costs two videos, 3 cannot
  // be sold. Only 4 is left, so the result is certain however the draw picks.
  UseCatalog({{{"id", "1"}, {"locked", false}},
              {{"id", "2"}, {"locked", true}, {"videos", 2}},
              {{"id", "3"}, {"locked", true}, {"canBeSell", false}},
              {{"id", "4"}, {"locked", true}}});
  // A saved level of 2 makes this a later start, and the empty gift asks for a draw.
  StartWithSaves({{"Level", 2}}, {{"GiftIndex", ""}});
  BootStartupScene();
  EXPECT_EQ(Saves::GiftIndex().Value(), "4") << "the only locked sellable item without videos";
}

TEST_F(StoreHooksTest, NoQualifyingItemLeavesTheGiftEmpty) {
  // Item 1 is open and item 2 needs a video, so the draw has no candidates and must leave the
  // empty value in place.
  UseCatalog({{{"id", "1"}, {"locked", false}}, {{"id", "2"}, {"locked", true}, {"videos", 1}}});
  StartWithSaves({{"Level", 2}}, {{"GiftIndex", ""}});
  BootStartupScene();
  EXPECT_EQ(Saves::GiftIndex().Value(), "");
}

TEST_F(StoreHooksTest, WithoutAStoreTheGiftIsLeftAlone) {
  // UseCatalog is left out on purpose, so the manager has no store pages and the boot has to get
  // by without them.
  StartWithSaves({{"Level", 2}}, {{"GiftIndex", ""}});
  BootStartupScene();
  EXPECT_EQ(Saves::GiftIndex().Value(), "");
  EXPECT_EQ(ActiveIndex(), 0);
}

TEST_F(StoreHooksTest, DebugOpenStoreUnlocksEverythingAndOpensTheStoreButton) {
  UseCatalog({{{"id", "1"}, {"locked", true}}, {{"id", "2"}, {"locked", true}, {"videos", 3}}});
  BootStartupScene();
  engine::GameObject* button = engine::GameObject::Create("StoreButton");
  auto* opener = button->AddComponent<CountingStoreOpener>();
  button->SetActive(false);  // found among inactive objects too
  manager().DebugOpenStore();
  EXPECT_EQ(opener->opens, 1);
  // Fresh items are locked by default, so the unlocked answers below must come from the saves,
  // where the debug command put them. Item 2 is included because its three videos must not keep it
  // locked.
  TestItem one;
  one.id = "1";
  TestItem two;
  two.id = "2";
  EXPECT_FALSE(Saves::StoreItem(one).IsLocked());
  EXPECT_FALSE(Saves::StoreItem(two).IsLocked());
}

TEST_F(StoreHooksTest, DebugLevelStepsMoveTheCounterAndTheScene) {
  BootStartupScene();
  ReachStartPanel();
  manager().DebugNextLevel();
  Tick(5);
  EXPECT_EQ(Saves::LevelComplete().Value(), 1);
  // The scene index is the level count plus 2: one finished level gives scene 3, none gives scene
  // 2.
  EXPECT_EQ(ActiveIndex(), 3);
  EXPECT_EQ(CurrentPanel(), static_cast<int>(PanelId::StartPanel));
  manager().DebugPrevLevel();
  Tick(3);
  EXPECT_EQ(Saves::LevelComplete().Value(), 0);
  EXPECT_EQ(ActiveIndex(), 2);
  manager().DebugPrevLevel();  // below the first level
  Tick(3);
  // The counter itself is allowed to go to -1. Adding 2 would give scene 1, so the scene choice
  // has to hold the count at the first level.
  EXPECT_EQ(Saves::LevelComplete().Value(), -1);
  EXPECT_EQ(ActiveIndex(), 2) << "a negative count plays the first level, never the office scene";
}

}  // namespace

namespace {

// Sets the flag only once the awaited load has finished, so a test can tell a load that returned
// early from one still waiting. The task keeps the bare pointers, so the flag must outlive it.
engine::Task EnterOffice(GameManager* manager, bool* done) {
  co_await manager->LoadMetaScene();
  *done = true;
}

TEST_F(StoreHooksTest, WithoutAnOfficePanelTheOfficeIsNotEntered) {
  BootStartupScene();
  ReachStartPanel();
  bool done = false;
  engine::RunTask(EnterOffice(&manager(), &done));
  Tick(5);
  // The call has to complete even though it changes nothing. A load that hung would leave the
  // scene and the panel looking just as right.
  EXPECT_TRUE(done);
  EXPECT_EQ(ActiveIndex(), 2);
  EXPECT_EQ(CurrentPanel(), static_cast<int>(PanelId::StartPanel));
}

TEST_F(StoreHooksTest, LeavingTheOfficeLoadsTheCurrentLevelAndTheStartPanel) {
  StartWithSaves({{"Level", 4}});
  BootStartupScene();
  ReachStartPanel();
  events().OnGameStart.Raise();
  Tick();
  manager().LoadGameScene();
  Tick(5);
  // Level 4 plus 2 is scene 6, the same sum as for the debug level steps.
  EXPECT_EQ(ActiveIndex(), 6);
  EXPECT_EQ(CurrentPanel(), static_cast<int>(PanelId::StartPanel));
}

}  // namespace

namespace {

// The shipped store pages behind the start-up gift draw.
class ShippedStoreGiftTest : public StoreHooksTest {
 protected:
  // The base set-up runs first and the manager fields are replaced after it, so that the boot in
  // these tests finds the stored pages.
  void SetUp() override {
    StoreHooksTest::SetUp();
    managerFields = {{"storePageSettings", "settings/store/StorePageSettings.json"},
                     {"weaponsConfig", "settings/WeaponsConfig.json"}};
  }
  // The draw may pick any of several items, so the tests accept the whole set of ids and not one
  // fixed answer.
  static bool IsCoinGiftOfTheFirstPage(const std::string& id) {
    for (const char* candidate : {"2", "4", "5", "7", "9", "11", "14", "16"})
      if (id == candidate) return true;
    return false;
  }
};

TEST_F(ShippedStoreGiftTest, ALaterStartWithoutAGiftDrawsALockedCoinItem) {
  StartWithSaves({{"Level", 7}}, {{"GiftIndex", ""}});
  BootStartupScene();
  EXPECT_TRUE(IsCoinGiftOfTheFirstPage(Saves::GiftIndex().Value())) << Saves::GiftIndex().Value();
}

TEST_F(ShippedStoreGiftTest, ASavedGiftThatNamesNoItemIsDrawnAgainWithOneWarning) {
  StartWithSaves({{"Level", 7}}, {{"GiftIndex", "99"}});
  // The warning is logged during the boot, so the capture has to be open before it.
  testing_support::LogCapture warnings(1);
  BootStartupScene();
  EXPECT_TRUE(IsCoinGiftOfTheFirstPage(Saves::GiftIndex().Value())) << Saves::GiftIndex().Value();
  EXPECT_TRUE(warnings.Contains("the saved gift \"99\" is no store item")) << warnings.count();
}

TEST_F(ShippedStoreGiftTest, AValidSavedGiftIsKept) {
  StartWithSaves({{"Level", 7}}, {{"GiftIndex", "9"}});
  BootStartupScene();
  EXPECT_EQ(Saves::GiftIndex().Value(), "9");
}

TEST_F(ShippedStoreGiftTest, TheFirstStartGiftIsAFloppyWeaponOnTheFirstPage) {
  BootStartupScene();
  const std::string gift = Saves::GiftIndex().Value();
  EXPECT_TRUE(gift == "2" || gift == "4" || gift == "7" || gift == "9" || gift == "11") << gift;
}

}  // namespace
