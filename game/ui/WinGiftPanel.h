#pragma once
// The alternative reward sequence of a won level, with a simpler rhythm than WinPanel: every
// level moves a gift bar by a quarter and then offers the multiplier bar for a rewarded video;
// the level whose count leaves 4 when divided by the gift interval (4, 9, 14, ... with 5)
// offers the gift weapon instead, for a video, with the multiplier as the fallback when the
// gift is declined. The level's coins, multiplied, are counted into the balance, and the next
// level starts by itself or from the next-level button. Which of the two sequences the win
// panel runs is scene data (WinPanelChoice).
//
// Runs when the component is enabled. L, the level just won, is Saves::LevelComplete then.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/data/Asset.h"
#include "engine/events/Event.h"
#include "engine/tasks/Task.h"
#include "game/core/EconomicConfig.h"
#include "game/core/IItemSettings.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class FinishBonusView;
class StorePageSettings;
class WeaponsConfig;

class WinGiftPanel : public engine::Component {
  PLIMSETT_COMPONENT(WinGiftPanel)

 public:
  static constexpr float DELAY = 0.5f;        // seconds before the bar moves
  static constexpr float FX_SECONDS = 1.0f;   // the coins fly before they are counted
  static constexpr float COUNT_SECONDS = 0.5f;
  static constexpr int GIFT_REMAINDER = 4;     // L mod the gift interval that offers the gift
  static constexpr float SWITCH_SECONDS = 0.3f;  // from a declined offer to the multiplier

  bool IsAction() const { return _isAction; }
  int Coins() const { return _coins; }
  int BonusMultiplier() const { return _bonus; }
  const IItemSettings* CurrentItem() const { return _currentItem; }

  void OnNextLevelButtonClick();
  void OnShowGiftRewardVideo();
  void OnSkipGiftButtonClick();
  void OnSkipBonusClick();

  void VisitFields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void SetUp();
  engine::Task WinSequence();
  engine::Task ProgressStep(int d);
  engine::Task MultiplierOffer();
  engine::Task MultiplierOfferAfter(float seconds);
  engine::Task GiftOffer();
  engine::Task PayOut();
  engine::Task FillTo(float end);
  void ShowButtons();
  void ShowGiftPictures(const std::string& id);
  std::string DrawNextGift() const;
  const EconomicConfig& Economy() const;

  void BonusReward();
  void GiftReward();
  void OnRewardSkip();
  void WatchVideo(const char* placement, std::function<void()> onReward);
  void StopWatchingVideo();
  void VideoFailed(const std::string& error);
  void WireButtons(bool wire);
  void StartStep(engine::Task step);

  // ---- set on the component ----
  engine::Ref<engine::GameObject> _completedTitle;
  engine::Ref<engine::GameObject> _giftTitle;
  engine::Ref<engine::ui::Text> _progressText;
  engine::Ref<engine::GameObject> _giftExtra;
  engine::Ref<engine::ui::Button> _nextLevelButton;
  engine::Ref<engine::ui::Image> _progressFrontImage;
  engine::Ref<engine::ui::Image> _progressBgImage;
  engine::Ref<engine::GameObject> _coinsFX;
  engine::Ref<engine::ui::Text> _coinsText;
  engine::Ref<engine::GameObject> _coinsView;
  engine::Ref<engine::GameObject> _gift;
  engine::Ref<engine::ui::Button> _rewardButton;
  engine::Ref<engine::ui::Button> _skipButton;
  engine::Ref<engine::ui::Button> _freeButton;
  engine::Ref<engine::GameObject> _rewardButtonView;
  engine::Ref<engine::ui::Image> _giftProgressImage;
  float _showButtonTime = 0.25f;     // seconds: buttons fade in; pause before going on by itself
  float _showSkipDelay = 3.0f;       // seconds before the skip button fades in
  float _progressSetupTime = 0.75f;  // seconds of the bar's fill
  float _nextLevelStartTime = 1.5f;  // seconds; kept for the layout, not read
  engine::AssetRef<WeaponsConfig> _weaponsConfig;
  engine::AssetRef<EconomicConfig> _economicConfig;
  engine::AssetRef<StorePageSettings> _storePageSettings;

  // ---- run time ----
  engine::CancellationSource _life;  // the whole sequence: cancelled when the panel is hidden
  engine::CancellationSource _cts;   // the current step's waits and animations
  engine::CompletionSource<> _completionSource;
  engine::Ref<FinishBonusView> _finishBonusView;
  int _coins = 0;
  int _bonus = 1;
  bool _isFree = false;  // never set: the free claim is never offered
  const IItemSettings* _currentItem = nullptr;
  bool _isAction = false;
  std::function<void()> _onRewardButtonAction, _onFreeButtonAction, _onSkipButtonAction;
  bool _wasCancel = false;
  bool _isGetBonusCoins = false;
  bool _watchingVideo = false;
  int _level = 0;  // L
  std::vector<engine::EventHandle> _buttonHandles;
};

}  // namespace game
