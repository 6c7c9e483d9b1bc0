// A store cell from the real layout: its looks follow the item's saved state, its tap names the
// item, and its unlock lasts.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/data/PrefabLibrary.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/core/Saves.h"
#include "game/prefabs/StorePieces.h"
#include "game/store/NewSkinLights.h"
#include "game/prefabs/FieldWiring.h"
#include "game/store/StoreEvents.h"
#include "game/store/StoreItemComponent.h"
#include "game/store/WeaponStoreItem.h"
#include "tests/game/store/StoreTestItems.h"
#include "tests/support/EngineFixture.h"

using namespace game;
using store_test::TestItem;

namespace {

// Spawns single cells under a bare canvas, without the store panel or its controller, so what a
// cell does here it does by itself.
class StoreCellTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    canvas = engine::GameObject::Create("Canvas");
    canvas->ReplaceTransform<engine::ui::RectTransform>();
    canvas->AddComponent<engine::ui::Canvas>();
  }
  // Settings go in before Init, and the tick lets the cell start up before the test looks at it.
  // Pass a null item and init = false for a cell that gets its settings later.
  WeaponStoreItem* MakeCell(const IItemSettings* item, bool init = true) {
    engine::GameObject* go = engine::PrefabLibrary::Spawn(ui_look::STORE_CELL_PREFAB, canvas->transform());
    EXPECT_NE(go, nullptr);
    auto* cell = go->GetComponent<WeaponStoreItem>();
    if (item) cell->SetSettings(item);
    if (init) cell->Init();
    Tick();
    return cell;
  }
  // A part that is missing from the prefab counts as hidden.
  static bool Shown(WeaponStoreItem* cell, const std::string& part) {
    engine::Transform* t = cell->transform()->Find(part);
    return t && t->gameObject()->activeSelf();
  }
  // Joins the active parts with "+" in the order of the list, or gives "plain" when none is
  // active. Comparing the whole string also catches a part that should be off: a locked cell with
  // a frame would read "Selected+Locked", not "Locked".
  static std::string Looks(WeaponStoreItem* cell) {
    std::string s;
    for (const char* part : {"Selected", "Locked", "LockedVideo", "Highlight", "Unlocked"})
      if (Shown(cell, part)) s += std::string(s.empty() ? "" : "+") + part;
    return s.empty() ? "plain" : s;
  }

  engine::GameObject* canvas = nullptr;
};

TEST_F(StoreCellTest, LooksFollowTheSavedState) {
  // Saved before any cell is made, so the frame on cell 1 comes from the save and not from a call
  // to Select.
  Saves::SelectedStoreItem().SetValue("1");
  TestItem unlockedSelected("1", false), unlocked("2", false), coins("3"), video("4", true, 3),
      videoFromUnlocked("5", false, 2);  // a video item starts locked even when configured unlocked
  const struct {
    const TestItem* item;
    std::string looks;
  } cases[] = {{&unlockedSelected, "Selected"},
               {&unlocked, "plain"},
               {&coins, "Locked"},
               {&video, "LockedVideo"},
               {&videoFromUnlocked, "LockedVideo"}};
  for (const auto& c : cases) EXPECT_EQ(Looks(MakeCell(c.item)), c.looks) << c.item->id;
}

TEST_F(StoreCellTest, ShowsItsWeaponsIconAndTheCurrentPriceOnTheLock) {
  TestItem item("13");
  WeaponStoreItem* cell = MakeCell(&item);
  auto* icon = cell->transform()->Find("Icon")->gameObject()->GetComponent<engine::ui::Image>();
  auto expected = engine::AssetDatabase::Load<engine::ui::Sprite>("sprite:weapons/weapon_13");
  ASSERT_TRUE(expected);
  // The test never sets the item's own sprite, so the icon has to be found through the id. The
  // pointers are compared, which means the cell and the test must get the same sprite object from
  // the asset database.
  EXPECT_EQ(icon->sprite(), expected.get());
  auto* price = cell->transform()->Find("Locked/Price/Value")->gameObject()->GetComponent<engine::ui::Text>();
  // 500 is also the item's own default price. Only the change to 3000 below shows that the label
  // follows the price list and the saved index.
  EXPECT_EQ(price->text(), "500");
  // No tick follows the change, so the label must update as soon as the index is set.
  Saves::StoreIndex().SetValue(8);
  EXPECT_EQ(price->text(), "3000");
  Saves::StoreIndex().SetValue(12);  // past the list: the last price holds
  EXPECT_EQ(price->text(), "3000");
}

TEST_F(StoreCellTest, TappingTheCellNamesItsItem) {
  TestItem item("7");
  WeaponStoreItem* cell = MakeCell(&item);
  std::vector<std::string> clicked;
  cell->OnItemClicked().Subscribe([&](const std::string& id) { clicked.push_back(id); });
  cell->GetComponent<engine::ui::Button>()->Press();
  EXPECT_EQ(clicked, std::vector<std::string>{"7"});
}

// If Deselect also cleared the save, taking the frame off the old cell after a new one was chosen
// would lose the new choice.
TEST_F(StoreCellTest, SelectSavesTheChoiceAndDeselectOnlyHidesTheFrame) {
  TestItem item("6", false);
  WeaponStoreItem* cell = MakeCell(&item);
  EXPECT_FALSE(cell->IsSelected());
  cell->Select();
  EXPECT_EQ(Saves::SelectedStoreItem().Value(), "6");
  EXPECT_TRUE(cell->IsSelected());
  EXPECT_EQ(Looks(cell), "Selected");
  cell->Deselect();
  EXPECT_EQ(Looks(cell), "plain");
  EXPECT_EQ(Saves::SelectedStoreItem().Value(), "6");
}

TEST_F(StoreCellTest, UnlockTakesNoCoinsAndSurvivesARestart) {
  Saves::SoftCurrency().SetValue(100);
  TestItem item("9");
  WeaponStoreItem* cell = MakeCell(&item);
  int unlocked = 0;
  // The event belongs to StoreEvents and not to the cell, and the handler holds a reference to a
  // local, so it is unsubscribed before the test ends.
  const auto handle = StoreEvents::OnItemUnlocked().Subscribe([&] { ++unlocked; });
  cell->Unlock();
  StoreEvents::OnItemUnlocked().Unsubscribe(handle);
  EXPECT_EQ(unlocked, 1);
  EXPECT_FALSE(cell->IsLocked());
  // The exact string also shows that the lock is gone and that unlocking did not select the
  // weapon.
  EXPECT_EQ(Looks(cell), "Unlocked");
  // 100 is less than the item's price of 500: a weapon cell neither checks nor charges the
  // balance, so whoever calls Unlock must take the payment.
  EXPECT_EQ(Saves::SoftCurrency().Value(), 100);
  // Nothing else is saved after the unlock; a game closed now must still have the weapon.
  RestartEngine();
  // The cell is not used after the restart; the local item is enough to ask the save for its lock
  // flag.
  EXPECT_FALSE(Saves::StoreItem(item).IsLocked());
}

TEST_F(StoreCellTest, HighlightLastsItsTimeAndEachCallHidesAtItsOwnEnd) {
  TestItem item("3");
  WeaponStoreItem* cell = MakeCell(&item);
  cell->HighLight(0.5f);
  Tick(24);  // 0.4 s
  EXPECT_TRUE(Shown(cell, "Highlight"));
  // By itself this call would last until 0.8 s. The highlight still goes at 0.5 s, when the first
  // call ends, so a later call does not extend an earlier one.
  cell->HighLight(0.4f);  // overlaps the first
  Tick(9);                // 0.55 s: the first call's time is up
  EXPECT_FALSE(Shown(cell, "Highlight"));
}

TEST_F(StoreCellTest, ASelectionFrameArrivesWithLateSettings) {
  Saves::SelectedStoreItem().SetValue("2");
  TestItem item("2", false);
  // Neither settings nor Init: the cell must get through its first ticks with no item, and show no
  // frame although weapon 2 is the saved choice.
  WeaponStoreItem* cell = MakeCell(nullptr, /*init=*/false);
  Tick(3);
  EXPECT_FALSE(Shown(cell, "Selected"));
  // Init is still not called, so the settings alone must be enough to bring the frame.
  cell->SetSettings(&item);
  Tick(2);
  EXPECT_TRUE(Shown(cell, "Selected"));
}

// Follows the shine by ticks of 1/60 s: 30 up, 15 down, a pause with the effect inactive, then up
// again.
TEST_F(StoreCellTest, NewWeaponLightsPulseAndResumeFromWhereTheyStopped) {
  TestItem item("4");
  WeaponStoreItem* cell = MakeCell(&item);
  cell->Unlock();
  engine::Transform* shine = cell->transform()->Find("Unlocked/Shine");
  engine::Transform* lines = cell->transform()->Find("Unlocked/Lines");
  Tick(30);  // the whole way up (0.5 s)
  EXPECT_NEAR(shine->localScale().x, NewSkinLights::PULSE_SCALE, 0.02f);
  Tick(15);  // half way back down
  const float stoppedAt = shine->localScale().x;
  // Keeps the stopping point clear of both ends of the pulse. Close to 1 or to PULSE_SCALE, the
  // later comparison could not tell a resumed pulse from one that started over.
  EXPECT_GT(stoppedAt, 1.02f);
  EXPECT_LT(stoppedAt, NewSkinLights::PULSE_SCALE - 0.02f);
  // The absolute value leaves the direction of the turn open.
  EXPECT_GT(std::abs(lines->localEulerAngles().z), 1.0f) << "the rays turn";
  engine::GameObject* effect = shine->parent()->gameObject();
  // Switches off the parent of the shine and the lines, so the scale must stand still for the ten
  // ticks that follow.
  effect->SetActive(false);
  Tick(10);
  EXPECT_FLOAT_EQ(shine->localScale().x, stoppedAt);
  effect->SetActive(true);
  Tick(15);
  EXPECT_GT(shine->localScale().x, stoppedAt) << "a new pulse goes up from where it was";
  // Starting part of the way up must not carry the pulse out of its range: a second later the
  // scale still lies between 1 and PULSE_SCALE, give or take 0.01.
  Tick(60);
  EXPECT_GE(shine->localScale().x, 0.99f);
  EXPECT_LE(shine->localScale().x, NewSkinLights::PULSE_SCALE + 0.01f);
}

// Built by hand because the generic component is not the one on the store's cell prefab; only its
// image field is wired, and that before Init.
TEST_F(StoreCellTest, TheGenericCellShowsItsItemsPictureAndChargesItsPrice) {
  auto* go = engine::GameObject::Create("Generic", canvas->transform());
  go->ReplaceTransform<engine::ui::RectTransform>();
  auto* iconObject = engine::GameObject::Create("Icon", go->transform());
  iconObject->ReplaceTransform<engine::ui::RectTransform>();
  iconObject->AddComponent<engine::ui::Image>();
  auto* cell = go->AddComponent<StoreItemComponent>();
  SetRef(*cell, "_itemImage", iconObject);
  TestItem item("3");
  // The file path here and the "sprite:" key in the check below must lead to the same sprite
  // object.
  item.sprite = "images/weapons/weapon_3.png";
  item.price = 700;
  cell->SetSettings(&item);
  cell->Init();
  EXPECT_EQ(iconObject->GetComponent<engine::ui::Image>()->sprite(),
            engine::AssetDatabase::Load<engine::ui::Sprite>("sprite:weapons/weapon_3").get());
  Saves::SoftCurrency().SetValue(500);
  cell->Unlock();  // no check of the balance: the generic button offers only what it covers
  // 500 - 700 = -200: the generic cell charges the item's own price, not the price list's, and
  // lets the balance go below zero.
  EXPECT_EQ(Saves::SoftCurrency().Value(), -200);
  EXPECT_FALSE(cell->IsLocked());
}

}  // namespace
