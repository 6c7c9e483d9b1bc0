/*
 * Checks the game's saved state as a whole: which keys a first run creates, what survives an
 * engine restart, and how store items keep their lock state. Settings are reached through shared
 * wrappers, while a store item gets a small record keyed by its id. Changes to shared settings
 * flush the store, but changes to an item's record wait for such a flush. Several tests restart
 * the engine to read the values back as the next run would.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/prefs/PreferenceStore.h"
#include "game/core/Saves.h"
#include "tests/support/EngineFixture.h"

using engine::PreferenceStore;
using namespace game;

namespace {

// Lets a test choose the settings that decide an item's starting lock state; price and sprites are
// fixed because no test here depends on them.
class FakeItem final : public IItemSettings {
 public:
  FakeItem(std::string id, bool locked, int videos, bool canBeSell = true)
      : _id(std::move(id)), _locked(locked), _videos(videos), _canBeSell(canBeSell) {}
  const std::string& Id() const override { return _id; }
  const std::string& Sprite() const override { return _sprite; }
  const std::string& LockedSprite() const override { return _sprite; }
  int Price() const override { return 100; }
  bool IsLocked() const override { return _locked; }
  int VideoAdsCount() const override { return _videos; }
  bool CanBeSell() const override { return _canBeSell; }

 private:
  std::string _id;
  bool _locked;
  int _videos;
  bool _canBeSell;
  std::string _sprite;
};

using SavesTest = testing_support::EngineTest;

// Only LevelComplete is read, yet the defaults of the other settings must already be in the store.
// Integer settings that default to zero leave no key, whereas text settings create theirs even
// when empty.
TEST_F(SavesTest, FirstStartCreatesExactlyTheNonZeroDefaultsAndEmptyTexts) {
  auto& store = PreferenceStore::Get();
  EXPECT_EQ(Saves::LevelComplete().Value(), 0);
  const std::vector<std::pair<const char*, int>> ints = {
      {"SoundSetting", 1}, {"VibrationSetting", 1}, {"NextGiftLevel", 4}, {"InterAfterMetaExit", 1},
      {"MetaStartLevel", 20}};
  for (const auto& [key, value] : ints) {
    EXPECT_TRUE(store.HasKey(key)) << key;
    EXPECT_EQ(store.GetInt(key), value) << key;
  }
  for (const char* key : {"CurrentApplicationVersion", "SelectedStoreItem", "GameView", "GiftIndex"}) {
    EXPECT_TRUE(store.HasKey(key)) << key;
    // The fallback "absent" differs from the expected empty text, so a missing key cannot pass as
    // a stored empty one.
    EXPECT_EQ(store.GetString(key, "absent"), "") << key;
  }
  for (const char* key : {"PrivacyPolicy", "SoftCurrency", "HardCurrency", "Level", "ChestKeys",
                          "ChestPremiumItemOpenedKeys", "RewardVideoCount", "InterstitialVideoCount", "StoreIndex",
                          "ForceRewardedAds", "BossMode", "CurrentMetaPlace", "DidFirstInitVibro", "RateUs",
                          "MetaTutorial", "FirstApplicationStart"})
    EXPECT_FALSE(store.HasKey(key)) << key;
  EXPECT_EQ(Saves::NextGiftLevel().Value(), 4);
  EXPECT_EQ(Saves::MetaStartLevel().Value(), 20);
}

// Comparing addresses shows that each call returns the same wrapper. Separate wrappers for one key
// would each cache their own value and miss the other's changes and events.
TEST_F(SavesTest, WrappersAreSharedAndReadBackStoredValuesOnTheNextRun) {
  EXPECT_EQ(&Saves::SoftCurrency(), &Saves::SoftCurrency());
  Saves::SoftCurrency().Add(120);
  Saves::LevelComplete().SetValue(6);
  Saves::SelectedStoreItem().SetValue("3");
  RestartEngine();
  EXPECT_EQ(Saves::SoftCurrency().Value(), 120);
  EXPECT_EQ(Saves::LevelComplete().Value(), 6);
  EXPECT_EQ(Saves::SelectedStoreItem().Value(), "3");
  EXPECT_EQ(Saves::MetaStartLevel().Value(), 20);
}

// The first call answers true and sets the marker, so asking has a side effect: code that needs
// the answer twice in one run has to keep it.
TEST_F(SavesTest, IsFirstApplicationStartIsTrueOnceAcrossRuns) {
  EXPECT_TRUE(Saves::IsFirstApplicationStart());
  EXPECT_FALSE(Saves::IsFirstApplicationStart());
  EXPECT_FALSE(Saves::IsFirstApplicationStart());
  Saves::SelectedStoreItem().SetValue("0");  // any flush persists the marker
  RestartEngine();
  EXPECT_FALSE(Saves::IsFirstApplicationStart());
}

TEST_F(SavesTest, StoreItemRegistersOnceAndLocksVideoItems) {
  auto& store = PreferenceStore::Get();
  FakeItem videoItem("7", /*locked=*/false, /*videos=*/3);
  // The first request registers the item by storing 1 under its id. The item starts locked
  // although its settings say unlocked, because it needs 3 videos; the saved count starts at 0,
  // not at 3.
  auto prefs = Saves::StoreItem(videoItem);
  EXPECT_EQ(store.GetInt("7"), 1);
  EXPECT_TRUE(prefs.IsLocked());
  EXPECT_EQ(prefs.GetVideoCount(), 0);

  prefs.SetVideoCount(2);
  prefs.SetIsLocked(false);
  // With these settings a fresh item would start locked. The id "7" is already registered, so the
  // saved unlock and the count of 2 win, and later changes to an item's settings do not reset a
  // player's progress.
  FakeItem sameIdOtherSettings("7", /*locked=*/true, /*videos=*/5);
  auto again = Saves::StoreItem(sameIdOtherSettings);
  EXPECT_FALSE(again.IsLocked()) << "second registration leaves the state alone";
  EXPECT_EQ(again.GetVideoCount(), 2);

  // Without videos the item's own locked flag decides, so these two items start locked and
  // unlocked respectively.
  FakeItem coinItem("2", /*locked=*/true, /*videos=*/0);
  EXPECT_TRUE(Saves::StoreItem(coinItem).IsLocked());
  FakeItem freeItem("0", /*locked=*/false, /*videos=*/0);
  EXPECT_FALSE(Saves::StoreItem(freeItem).IsLocked());
}

TEST_F(SavesTest, UnregisteredItemReadsUnlocked) {
  FakeItem item("42", true, 0);
  // Reading through a record of another store (no registration): the lock key is absent.
  PreferenceStore::Get().SetInt("42", 1);  // pretend registered, without lock state
  // The stored 1 makes registration skip this item, so its locked setting of true is never
  // applied. An absent lock key reads as unlocked and an absent count as 0.
  auto prefs = Saves::StoreItem(item);
  EXPECT_FALSE(prefs.IsLocked());
  EXPECT_EQ(prefs.GetVideoCount(), 0);
}

TEST_F(SavesTest, LockAndVideoCountWritesWaitForTheNextFlush) {
  auto& store = PreferenceStore::Get();
  FakeItem item("5", true, 0);
  // Registering first matters: doing it later would flush by itself and hide whether the setters
  // below do.
  Saves::StoreItem(item);  // registration flushes
  EXPECT_FALSE(store.hasUnsavedChanges());
  // Each call builds a new record, so the changes have to go to the store rather than stay in the
  // record; the reads at the end of the test also use new records.
  Saves::StoreItem(item).SetIsLocked(false);
  Saves::StoreItem(item).SetVideoCount(2);
  EXPECT_TRUE(store.hasUnsavedChanges()) << "no flush after the unlock";
  // A flush saves the whole store, not just the changed key, so this unrelated currency change
  // also makes the unlock and the video count permanent before the restart.
  Saves::SoftCurrency().Add(1);
  EXPECT_FALSE(store.hasUnsavedChanges());
  RestartEngine();
  EXPECT_FALSE(Saves::StoreItem(item).IsLocked());
  EXPECT_EQ(Saves::StoreItem(item).GetVideoCount(), 2);
}

}  // namespace
