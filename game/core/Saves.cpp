/*
 * Holds the game's saved values in one lazily created table and hands out references to its
 * wrappers. Each accessor goes through T(), which builds the whole table on the first touch. A
 * registered engine system releases the table at both ends of its own life, so the cached values
 * do not pass from one run to the next.
 */
#include "game/core/Saves.h"

#include <memory>

#include "engine/core/EngineSystem.h"
#include "engine/prefs/PreferenceStore.h"

namespace game {

namespace {

// Members are constructed in declaration order: the table's order.
struct Table {
  PrefsInt PrivacyPolicy{Saves::PrivacyPolicyKey};
  // On a first start a default of 1 is stored at once, while the zero defaults leave their keys
  // absent until the value changes.
  PrefsInt SoundSetting{Saves::SoundSettingKey, 1};
  PrefsInt VibrationSetting{Saves::VibrationSettingKey, 1};
  PrefsInt SoftCurrency{Saves::SoftCurrencyKey, 0};
  PrefsInt HardCurrency{Saves::HardCurrencyKey, 0};
  PrefsInt LevelComplete{Saves::LevelCompleteKey, 0};
  PrefsInt ChestKeys{Saves::ChestKey, 0};
  PrefsInt ChestPremiumItemOpened{Saves::ChestPremiumItemOpenedKeys, 0};
  // Unlike the zero integers, a text wrapper creates its key even though no default is given.
  PrefsString ApplicationVersion{Saves::ApplicationVersionKey};
  PrefsInt RewardVideoCount{Saves::RewardVideoCountKey, 0};
  PrefsInt InterstitialVideoCount{Saves::InterstitialVideoCountKey, 0};
  PrefsString SelectedStoreItem{Saves::SelectedStoreItemKey};
  PrefsInt StoreIndex{Saves::STORE_INDEX, 0};
  PrefsString GameView{Saves::GAME_VIEW};
  PrefsString GiftIndex{Saves::GIFT_INDEX};
  PrefsInt ForceRewardedAds{Saves::FORCE_REWARDED_ADS_KEY, 0};
  PrefsInt BossMode{Saves::BOSS_MODE, 0};
  PrefsInt CurrentMetaSection{Saves::CURRENT_META_PLACE, 0};
  PrefsInt DidFirstInitVibro{Saves::DID_FIRST_INIT_VIBRO, 0};
  PrefsInt RateUs{Saves::RATE_US_KEY, 0};
  // The first start stores this 4, and a stored value wins over the default, so changing the
  // number here does not reach installations that already have the key.
  PrefsInt NextGiftLevel{Saves::NEXT_GIFT_LEVEL, 4};
  PrefsInt MetaTutorial{Saves::META_TUTORIAL, 0};
  PrefsInt InterAfterMetaExit{Saves::INTER_AFTER_META_EXIT, 1};
  PrefsInt MetaStartLevel{Saves::META_START_LEVEL, 20};
};

// A function-local static is created on first use, so the slot is ready even when it is touched
// during static initialisation.
std::unique_ptr<Table>& Slot() {
  static std::unique_ptr<Table> table;
  return table;
}

// The accessors below return references into this table, so their callers share one cache and one
// OnChanged for each key.
Table& T() {
  auto& t = Slot();
  if (!t) {
    // The defaults a first start writes go to the disk in one flush.
    engine::PreferenceStore::FlushBatch batch(engine::PreferenceStore::Get());
    // The slot is filled only after all wrappers are built. A wrapper's construction must
    // therefore not call back into T(): it would find the slot empty and start another table.
    t = std::make_unique<Table>();
  }
  return *t;
}

// Bounds the table's life by the engine run: systems are destroyed after every object, so
// components that unsubscribe in OnDestroy still find their wrappers.
class SavesLifetime final : public engine::EngineSystem {
 public:
  // Drops a table touched before this system existed, so the next touch reads the store again.
  SavesLifetime() { Saves::Release(); }
  ~SavesLifetime() override { Saves::Release(); }
  const char* SystemName() const override { return "Saves"; }
};

}  // namespace

PLIMSETT_REGISTER_SYSTEM(SavesLifetime, 60)

PrefsInt& Saves::PrivacyPolicy() { return T().PrivacyPolicy; }
PrefsInt& Saves::SoundSetting() { return T().SoundSetting; }
PrefsInt& Saves::VibrationSetting() { return T().VibrationSetting; }
PrefsInt& Saves::SoftCurrency() { return T().SoftCurrency; }
PrefsInt& Saves::HardCurrency() { return T().HardCurrency; }
PrefsInt& Saves::LevelComplete() { return T().LevelComplete; }
PrefsInt& Saves::ChestKeys() { return T().ChestKeys; }
PrefsInt& Saves::ChestPremiumItemOpened() { return T().ChestPremiumItemOpened; }
PrefsString& Saves::ApplicationVersion() { return T().ApplicationVersion; }
PrefsInt& Saves::RewardVideoCount() { return T().RewardVideoCount; }
PrefsInt& Saves::InterstitialVideoCount() { return T().InterstitialVideoCount; }
PrefsString& Saves::SelectedStoreItem() { return T().SelectedStoreItem; }
PrefsInt& Saves::StoreIndex() { return T().StoreIndex; }
PrefsString& Saves::GameView() { return T().GameView; }
PrefsString& Saves::GiftIndex() { return T().GiftIndex; }
PrefsInt& Saves::ForceRewardedAds() { return T().ForceRewardedAds; }
PrefsInt& Saves::BossMode() { return T().BossMode; }
PrefsInt& Saves::CurrentMetaSection() { return T().CurrentMetaSection; }
PrefsInt& Saves::DidFirstInitVibro() { return T().DidFirstInitVibro; }
PrefsInt& Saves::RateUs() { return T().RateUs; }
PrefsInt& Saves::NextGiftLevel() { return T().NextGiftLevel; }
PrefsInt& Saves::MetaTutorial() { return T().MetaTutorial; }
PrefsInt& Saves::InterAfterMetaExit() { return T().InterAfterMetaExit; }
PrefsInt& Saves::MetaStartLevel() { return T().MetaStartLevel; }

bool Saves::IsFirstApplicationStart() {
  T();  // touching any member of the table creates it first
  auto& store = engine::PreferenceStore::Get();
  // The presence of the key is the mark, not its value.
  if (store.HasKey(FIRST_APPLICATION_START_KEY)) return false;
  store.SetInt(FIRST_APPLICATION_START_KEY, 1);  // persisted by the next flush of any value
  return true;
}

StoreItemPrefs Saves::StoreItem(const IItemSettings& item) {
  // Creates the table before the item's record, so the table's defaults reach the store first.
  T();
  return StoreItemPrefs(item);
}

// References obtained from the accessors dangle after this and must be fetched again. Releasing an
// empty slot does nothing.
void Saves::Release() { Slot().reset(); }

}  // namespace game
