#pragma once
// The reward sequence of a won level, on the win panel: the gift bar moves one step and, when
// it fills, offers the gift weapon for a rewarded video; boss levels run the multiplier bar
// and offer the multiplied pay-out for a video; the level's coins (bucks on boss levels) are
// counted into the balances; then the next level starts, by itself or, after a gift weapon
// was won, from the next-level button.
//
// Runs when the panel object becomes active. The level has been counted already: L, the
// level just won, is Saves::LevelComplete as read then.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/data/Asset.h"
#include "engine/events/Event.h"
#include "engine/tasks/Task.h"
#include "game/core/EconomicConfig.h"
#include "game/core/IItemSettings.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class FinishBonusView;
class StorePageSettings;
class WeaponsConfig;

class WinPanel : public engine::Component {
  PLIMSETT_COMPONENT(WinPanel)

 public:
  static constexpr const char* LEVEL_COMPLETED = "Level completed";
  static constexpr const char* NEW_WEAPON = "New weapon!";
  static constexpr const char* BOSS_DEFEATED = "Boss defeated";
  static constexpr float DELAY = 0.5f;                  // seconds before the gift bar moves, and before going on
  static constexpr float SHOW_NEXT_LEVEL_DELAY = 1.5f;  // seconds before a skip button fades in
  static constexpr float GIFT_DROP = 320.0f;            // canvas units the filled gift moves down
  static constexpr float COUNT_SECONDS = 0.5f;
  static constexpr float FX_SECONDS = 1.0f;             // the coins fly before they are counted

  // What the sequence is doing, for tests and the dump.
  bool IsAction() const { return _isAction; }
  int Coins() const { return _coins; }
  int BonusMultiplier() const { return _bonus; }
  bool IsBossLevel() const { return _isBossLevel; }
  bool IsGetWeapon() const { return _isGetWeapon; }
  const IItemSettings* CurrentItem() const { return _currentItem; }

  void OnNextLevelButtonClick();
  void OnBonusRewardButtonClick();
  void OnSkipBonusButtonClick();
  void OnFreeButtonClick();
  void ShowGiftRewardVideoClick();
  void OnSkipGiftButtonClick();

  void VisitFields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void SetUp();
  engine::Task WinSequence();
  engine::Task GiftStep();
  engine::Task MultiplierStep();
  engine::Task PayOut();
  void ShowButtons(bool isGift);
  engine::ui::Button* MainButton(bool isGift) const;
  engine::ui::Button* SkipButton(bool isGift) const;
  void ShowGiftPictures(const std::string& id);
  void ResetGiftView();
  void ShowWeaponCoins();
  void SetTitle(const char* title);
  bool HandOverToBossRewardPanel();
  std::string ChooseNextGift() const;
  const EconomicConfig& Economy() const;

  // Rewarded-video outcomes.
  void GiftReward();
  void GiftSkipped();
  void BonusReward();
  void BonusSkipped();
  void VideoFailed(const std::string& error);
  void StopWatchingVideo();
  void EndWait();
  void CancelWait();

  void WireButtons(bool wire);

  // ---- set on the component ----
  engine::AssetRef<WeaponsConfig> _weaponsConfig;
  engine::AssetRef<EconomicConfig> _economicConfig;
  engine::AssetRef<StorePageSettings> _storePageSettings;
  engine::Ref<engine::ui::Text> _titleText;
  engine::Ref<engine::ui::Text> _progressText;
  engine::Ref<engine::ui::Image> _progressFrontImage;
  engine::Ref<engine::ui::Image> _progressBgImage;
  engine::Ref<engine::GameObject> _giftExtra;
  engine::Ref<engine::GameObject> _gift;
  engine::Ref<engine::GameObject> _giftView;
  engine::Ref<engine::ui::Button> _rewardButtonBonus;
  engine::Ref<engine::ui::Button> _rewardButtonGift;
  engine::Ref<engine::ui::Button> _skipBonusButton;
  engine::Ref<engine::ui::Button> _skipGiftButton;
  engine::Ref<engine::ui::Button> _freeButton;
  engine::Ref<engine::ui::Button> _nextLevelButton;
  engine::Ref<engine::ui::Text> _buttonRewardText;
  engine::Ref<engine::ui::Text> _freeButtonRewardText;
  engine::Ref<engine::ui::Text> _skipBonusButtonText;
  engine::Ref<engine::ui::Text> _weaponCoinsText;
  engine::Ref<engine::GameObject> _rewardButtonView;
  engine::Ref<engine::GameObject> _likeImage;
  engine::Ref<engine::GameObject> _weaponCoins;
  engine::Ref<engine::GameObject> _coinsFx;
  engine::Ref<engine::ui::Button> _rewardButtonBoss;
  engine::Ref<engine::ui::Button> _skipBossButton;
  engine::Ref<engine::ui::Button> _freeBossButton;
  engine::Ref<engine::ui::Text> _bossRewardText;
  engine::Ref<engine::ui::Text> _skipBossRewardText;
  engine::Ref<engine::ui::Text> _freeBossRewardText;
  engine::Ref<engine::GameObject> _bucksFx;
  // The boss reward paid in coins (WinBossPanel), taking over boss levels while the office
  // is switched off (WinPanelBossReward.cpp).
  engine::Ref<engine::GameObject> _bossRewardPanel;

  // ---- run time ----
  bool _isCancelBonus = false;
  bool _isBonusSkip = false;
  bool _isGetWeapon = false;
  int _coins = 0;
  int _bonus = 1;
  bool _isFree = false;
  bool _isFreeBoss = false;
  bool _isAction = false;
  int _level = 0;  // L
  const IItemSettings* _currentItem = nullptr;
  engine::CompletionSource<> _completionSource;
  engine::Ref<FinishBonusView> _finishBonusView;
  engine::CancellationSource _cts;
  float _giftStartPosition = 0.0f;      // giftView's local height when created
  float _progressStartPosition = 0.0f;  // progressText's local height when created
  bool _isBossLevel = false;
  bool _watchingGiftVideo = false;
  bool _watchingBonusVideo = false;
  std::vector<engine::EventHandle> _buttonHandles;
};

}  // namespace game
