#pragma once
// Every named value the game keeps between runs, one shared wrapper per key. The wrappers are
// created together, in the order below, the first time any of them is touched (creation can
// write defaults to the store), and live until the engine run ends.

#include "game/core/IItemSettings.h"
#include "game/core/PrefsInt.h"
#include "game/core/PrefsString.h"
#include "game/core/StoreItemPrefs.h"

namespace game {

class Saves {
 public:
  static constexpr const char* PrivacyPolicyKey = "PrivacyPolicy";
  static constexpr const char* VibrationSettingKey = "VibrationSetting";
  static constexpr const char* SoundSettingKey = "SoundSetting";
  static constexpr const char* SoftCurrencyKey = "SoftCurrency";
  static constexpr const char* HardCurrencyKey = "HardCurrency";
  static constexpr const char* LevelCompleteKey = "Level";
  static constexpr const char* ChestKey = "ChestKeys";
  static constexpr const char* ChestPremiumItemOpenedKeys = "ChestPremiumItemOpenedKeys";
  static constexpr const char* ApplicationVersionKey = "CurrentApplicationVersion";
  static constexpr const char* RewardVideoCountKey = "RewardVideoCount";
  static constexpr const char* InterstitialVideoCountKey = "InterstitialVideoCount";
  static constexpr const char* SelectedStoreItemKey = "SelectedStoreItem";
  static constexpr const char* FORCE_REWARDED_ADS_KEY = "ForceRewardedAds";
  static constexpr const char* STORE_INDEX = "StoreIndex";
  static constexpr const char* GAME_VIEW = "GameView";
  static constexpr const char* GIFT_INDEX = "GiftIndex";
  static constexpr const char* BOSS_MODE = "BossMode";
  static constexpr const char* CURRENT_META_PLACE = "CurrentMetaPlace";
  static constexpr const char* DID_FIRST_INIT_VIBRO = "DidFirstInitVibro";
  static constexpr const char* RATE_US_KEY = "RateUs";
  static constexpr const char* NEXT_GIFT_LEVEL = "NextGiftLevel";
  static constexpr const char* META_TUTORIAL = "MetaTutorial";
  static constexpr const char* INTER_AFTER_META_EXIT = "InterAfterMetaExit";
  static constexpr const char* META_START_LEVEL = "MetaStartLevel";
  static constexpr const char* FIRST_APPLICATION_START_KEY = "FirstApplicationStart";

  static PrefsInt& PrivacyPolicy();           // 1 once the privacy notice was accepted
  static PrefsInt& SoundSetting();
  static PrefsInt& VibrationSetting();        // 1 = haptics on
  static PrefsInt& SoftCurrency();            // coins
  static PrefsInt& HardCurrency();            // bucks
  static PrefsInt& LevelComplete();           // levels completed = zero-based current level
  static PrefsInt& ChestKeys();
  static PrefsInt& ChestPremiumItemOpened();
  static PrefsString& ApplicationVersion();   // version recorded at the first start
  static PrefsInt& RewardVideoCount();
  static PrefsInt& InterstitialVideoCount();
  static PrefsString& SelectedStoreItem();    // id of the weapon in the player's hand
  static PrefsInt& StoreIndex();              // weapons bought for coins
  static PrefsString& GameView();             // enemies' look; empty = the game settings' look
  static PrefsString& GiftIndex();            // id of the item the gift progress fills towards
  static PrefsInt& ForceRewardedAds();        // debug: rewards without ads, no interstitials
  static PrefsInt& BossMode();                // kind of the next boss level
  static PrefsInt& CurrentMetaSection();      // open section of the office game
  static PrefsInt& DidFirstInitVibro();       // 1 after the one-time haptics set-up
  static PrefsInt& RateUs();                  // 1 once the rating panel was shown
  static PrefsInt& NextGiftLevel();           // LevelComplete at which the next gift completes
  static PrefsInt& MetaTutorial();            // 1 once the office tutorial started
  static PrefsInt& InterAfterMetaExit();      // 1 = interstitial when leaving the office
  static PrefsInt& MetaStartLevel();          // first level count offering the office; 0 = off

  // True exactly once per installation.
  static bool IsFirstApplicationStart();
  // A fresh record of one store item (registers the item on its first use).
  static StoreItemPrefs StoreItem(const IItemSettings& item);

  // Drops the wrappers; the next touch creates them again from the store. The engine run's
  // end calls it, so a new run (or a test) never sees the caches of an old store.
  static void Release();
};

}  // namespace game
