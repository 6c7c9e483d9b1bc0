/*
 * Runs the win screen as one coroutine per showing. OnEnable wires the buttons, resets the pieces
 * and starts WinSequence, which launches either a progress step or a gift offer and then waits on
 * _completionSource. Steps install the button actions; a declined gift or a failed video leads to
 * a new multiplier offer, and BonusReward or GiftReward ends the wait. PayOut then adds the coins,
 * and the next level follows by itself or, after a won gift, on a press. The run hangs on two
 * cancellation sources, _life for the whole showing and _cts for the current step.
 */
#include "game/ui/WinGiftPanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Saturating.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/RefField.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/ads/AdPlacements.h"
#include "game/ads/AdvertisingAdapter.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/Saves.h"
#include "game/player/WeaponsConfig.h"
#include "game/store/StorePageSettings.h"
#include "game/ui/FinishBonusView.h"
#include "game/ui/RewardPanelPieces.h"

namespace game {

using engine::ui::Button;
using reward_panel::GroupOf;
using reward_panel::SetShown;

// ---- fields and lifecycle --------------------------------------------------------------

void WinGiftPanel::VisitFields(engine::FieldVisitor& v) {
  v("completedTitle", _completedTitle);
  v("giftTitle", _giftTitle);
  v("progressText", _progressText);
  v("giftExtra", _giftExtra);
  v("nextLevelButton", _nextLevelButton);
  v("progressFrontImage", _progressFrontImage);
  v("progressBgImage", _progressBgImage);
  v("coinsFX", _coinsFX);
  v("coinsText", _coinsText);
  v("coinsView", _coinsView);
  v("gift", _gift);
  v("rewardButton", _rewardButton);
  v("skipButton", _skipButton);
  v("freeButton", _freeButton);
  v("rewardButtonView", _rewardButtonView);
  v("giftProgressImage", _giftProgressImage);
  v("showButtonTime", _showButtonTime);
  v("showSkipDelay", _showSkipDelay);
  v("progressSetupTime", _progressSetupTime);
  v("nextLevelStartTime", _nextLevelStartTime);
  v("weaponsConfig", _weaponsConfig);
  v("economicConfig", _economicConfig);
  v("storePageSettings", _storePageSettings);
}

void WinGiftPanel::Awake() { _finishBonusView = GetComponentInChildren<FinishBonusView>(true); }

void WinGiftPanel::OnEnable() {
  // A run in progress is not started a second time.
  if (_isAction) return;
  WireButtons(true);
  SetUp();
  // Tokens are chained: the component's disable token feeds _life, and _life feeds _cts.
  // Cancelling _cts stops one step while WinSequence goes on waiting.
  _life = engine::CancellationSource::CreateLinked({engine::DisableToken(*this)});
  engine::RunTask(WinSequence(), _life.Token());
}

void WinGiftPanel::OnDisable() {
  WireButtons(false);
  StopWatchingVideo();
  // Ends the wait in WinSequence, which no button can answer once the panel is hidden.
  _completionSource.SetCanceled();
  _cts.Cancel();
  _life.Cancel();
  // A run cut short (the panel hidden mid-sequence) must not leave the next showing idle.
  _isAction = false;
}

void WinGiftPanel::OnDestroy() { StopWatchingVideo(); }

void WinGiftPanel::WireButtons(bool wire) {
  if (!wire) {
    // The order must match the order of the push_back calls below, since buttons and handles are
    // paired by index.
    Button* buttons[] = {_nextLevelButton.get(), _rewardButton.get(), _freeButton.get(), _skipButton.get()};
    for (size_t i = 0; i < _buttonHandles.size() && i < 4; ++i)
      if (buttons[i] && _buttonHandles[i]) buttons[i]->onClick.Unsubscribe(_buttonHandles[i]);
    _buttonHandles.clear();
    return;
  }
  // Subscribing twice would run each action twice per click.
  if (!_buttonHandles.empty()) return;
  // The member is looked up at click time, so a step changes what a button does by assigning the
  // action, without subscribing again. An empty action makes the click do nothing.
  auto run = [this](std::function<void()> WinGiftPanel::*action) {
    return [this, action] {
      if (auto& f = this->*action) f();
    };
  };
  auto subscribe = [](Button* b, std::function<void()> f) {
    // A missing button still yields an empty handle, which keeps the later indexes aligned.
    return b ? b->onClick.Subscribe(std::move(f)) : engine::EventHandle{};
  };
  _buttonHandles.push_back(subscribe(_nextLevelButton.get(), [this] { OnNextLevelButtonClick(); }));
  _buttonHandles.push_back(subscribe(_rewardButton.get(), run(&WinGiftPanel::_onRewardButtonAction)));
  _buttonHandles.push_back(subscribe(_freeButton.get(), run(&WinGiftPanel::_onFreeButtonAction)));
  _buttonHandles.push_back(subscribe(_skipButton.get(), run(&WinGiftPanel::_onSkipButtonAction)));
}

const EconomicConfig& WinGiftPanel::Economy() const {
  // A panel without its own config uses the shared defaults.
  return _economicConfig ? *_economicConfig : EconomicConfig::Defaults();
}

// ---- set-up ----------------------------------------------------------------------------

void WinGiftPanel::SetUp() {
  _level = Saves::LevelComplete().Value();
  const EconomicConfig& e = Economy();
  // For example, a start value of 50, 10 more per level and 7 completed levels give 50 + 7 * 10 =
  // 120. The saturating helpers keep large levels from overflowing int.
  _coins = engine::SaturatingAdd(e.StartLevelCoinsValue(), engine::SaturatingMul(_level, e.LevelAddCoinsValue()));
  if (auto* text = _coinsText.get()) text->SetText("+" + std::to_string(_coins));
  SetShown(_coinsView.get(), true);
  const std::string& gift = Saves::GiftIndex().Value();
  if (!gift.empty()) {
    ShowGiftPictures(gift);
    SetShown(_progressText.get(), true);
    if (auto* image = _giftProgressImage.get()) image->SetEnabled(true);
  } else {
    SetShown(_gift.get(), false);
    SetShown(_progressText.get(), false);
  }
  // Actions left from an earlier showing must not answer a click before the new step installs its
  // own.
  _onRewardButtonAction = _onFreeButtonAction = _onSkipButtonAction = nullptr;
  SetShown(_coinsFX.get(), false);
  SetShown(_completedTitle.get(), true);
  SetShown(_giftTitle.get(), false);
  SetShown(_giftExtra.get(), false);
  SetShown(_finishBonusView.get(), false);
  SetShown(_rewardButtonView.get(), false);
  for (Button* b : {_rewardButton.get(), _skipButton.get(), _freeButton.get()}) SetShown(b, false);
}

void WinGiftPanel::ShowGiftPictures(const std::string& id) {
  reward_panel::ShowGiftPictures(_weaponsConfig.get(), id, _progressFrontImage.get(), _progressBgImage.get(), "WinGiftPanel");
}

void WinGiftPanel::Update() {
  if (!_isAction) return;
  engine::ui::Text* text = _coinsText.get();
  if (!text || !text->gameObject()->activeInHierarchy()) return;
  // The label follows the bar while it moves: 120 coins with a Bonus of 3 read "+360". Without a
  // bar the factor is 1.
  const int bonus = _finishBonusView ? _finishBonusView->Bonus : 1;
  text->SetText("+" + std::to_string(engine::SaturatingMul(_coins, bonus)));
}

// ---- the sequence ----------------------------------------------------------------------

void WinGiftPanel::StartStep(engine::Task step) {
  // Each step gets a fresh source, because OnRewardSkip may have cancelled the previous one and a
  // cancelled token would stop the new step too.
  _cts = engine::CancellationSource::CreateLinked({_life.Token()});
  engine::RunTask(std::move(step), _cts.Token());
}

engine::Task WinGiftPanel::WinSequence() {
  // Set before anything is awaited: Update, OnSkipGiftButtonClick and OnNextLevelButtonClick do
  // nothing while it is false.
  _isAction = true;
  _bonus = 1;
  _wasCancel = false;
  _isGetBonusCoins = false;
  SetShown(_nextLevelButton.get(), false);
  SetShown(_rewardButtonView.get(), false);
  // At least 1, so that the remainder below never divides by zero.
  const int G = std::max(1, Economy().LevelCountToGift());
  const int d = _level % G;
  // The previous run's source is already completed or cancelled. It is replaced before the step
  // starts, as the step answers through this member.
  _completionSource = engine::CompletionSource<>();
  // The offer needs both the right remainder and a saved gift id; with an empty id the level goes
  // through ProgressStep.
  if (d == GIFT_REMAINDER && !Saves::GiftIndex().Value().empty()) StartStep(GiftOffer());
  else StartStep(ProgressStep(d));
  // Waiting on a local copy keeps this run apart from a later one that replaces the member.
  engine::CompletionSource<> choice = _completionSource;
  co_await choice;

  // A won gift leaves _bonus at 1, so the plain level coins are paid along with it.
  co_await PayOut();
  // Coins were taken, multiplied or not, so there is nothing left to choose and the next level
  // starts after a pause.
  if (_wasCancel || _isGetBonusCoins) {
    co_await engine::Delay(_showButtonTime);
    OnNextLevelButtonClick();
    co_return;
  }
  // The gift was won: the player goes on when ready.
  SetShown(_rewardButtonView.get(), true);
  for (Button* b : {_rewardButton.get(), _skipButton.get(), _freeButton.get()}) SetShown(b, false);
  Button* next = _nextLevelButton.get();
  SetShown(next, true);
  if (auto* group = GroupOf(next)) {
    // The button starts transparent and fades in.
    group->alpha = 0.0f;
    engine::ui::DOFade(group, 1.0f, _showButtonTime);
  }
}

engine::Task WinGiftPanel::FillTo(float end) {
  engine::ui::Image* front = _progressFrontImage.get();
  engine::ui::Text* percent = _progressText.get();
  if (!front) co_return;
  const engine::Tween fill = engine::ui::DOFillAmount(front, std::clamp(end, 0.0f, 1.0f), _progressSetupTime)
                                 .OnUpdate([front, percent] {
                                   // The text is taken from the bar's present fill on each update,
                                   // so number and picture move together.
                                   if (percent) percent->SetText(reward_panel::Percent(front->fillAmount()));
                                   if (GameManager* gm = GameManager::Instance())
                                     gm->PlayVibration(VibrationPlace::GiftFill);
                                 });
  co_await fill;
  if (percent) percent->SetText(reward_panel::Percent(front->fillAmount()));  // the last step too
}

namespace {
// The bar's fill, held between empty and full, and its percentage.
void SetFill(engine::ui::Image* front, engine::ui::Text* percent, float fill) {
  fill = std::clamp(fill, 0.0f, 1.0f);
  if (front) front->SetFillAmount(fill);
  if (percent) percent->SetText(reward_panel::Percent(fill));
}
}  // namespace

engine::Task WinGiftPanel::ProgressStep(int d) {
  if (!Saves::GiftIndex().Value().empty()) {
    // A level is worth a quarter of the bar: d = 2 starts at 0.25 and fills to 0.5. For d = 0 the
    // start is -0.25, which the clamp in SetFill holds at empty.
    const float start = static_cast<float>(d - 1) * 0.25f;
    SetFill(_progressFrontImage.get(), _progressText.get(), start);
    co_await engine::Delay(DELAY);
    co_await FillTo(start + 0.25f);
  } else {
    co_await engine::Delay(DELAY);
  }
  co_await MultiplierOffer();
}

engine::Task WinGiftPanel::MultiplierOffer() {
  FinishBonusView* bar = _finishBonusView.get();
  if (!bar) {  // no bar on this panel: the level pays x1
    _wasCancel = true;
    BonusReward();
    co_return;
  }
  bar->Show();
  bar->StartAction();
  ShowButtons();
  // A second press after the bar has stopped does nothing.
  _onRewardButtonAction = [this] {
    if (FinishBonusView* b = _finishBonusView.get(); b && b->IsSweeping()) b->StopAndCheck();
  };
  _onFreeButtonAction = _onRewardButtonAction;
  _onSkipButtonAction = [this] { OnSkipBonusClick(); };
  // OnRewardSkip sets this flag before it brings the offer back; left set, it would make the new
  // offer count as skipped.
  _wasCancel = false;
  // The step rests here until StopAndCheck or CancelAction ends the sweep, or _cts is cancelled.
  _bonus = co_await bar->GetBonus(_cts);
  _onRewardButtonAction = _onFreeButtonAction = _onSkipButtonAction = nullptr;
  if (_wasCancel) {
    BonusReward();  // skipped: x1, no video
    co_return;
  }
  // The callback holds a Ref instead of this, because the video may pay after the panel has been
  // destroyed.
  WatchVideo(ad_placements::GIFT_GET, [self = engine::Ref<WinGiftPanel>(this)] {
    if (WinGiftPanel* p = self.get()) p->BonusReward();
  });
}

void WinGiftPanel::OnSkipBonusClick() {
  FinishBonusView* bar = _finishBonusView.get();
  if (!bar || !bar->IsSweeping()) return;
  // Set before CancelAction, so that MultiplierOffer finds it whenever its wait ends.
  _wasCancel = true;
  bar->CancelAction();
  SetShown(bar, false);
}

engine::Task WinGiftPanel::GiftOffer() {
  // The item on offer must be looked up before the next line overwrites its id. It stays null when
  // the id is not on the first page.
  _currentItem = _storePageSettings ? _storePageSettings->FindOnFirstPage(Saves::GiftIndex().Value()) : nullptr;
  // The next gift is saved as soon as this one is offered, so declining does not bring the same
  // offer back from the saved id.
  Saves::GiftIndex().SetValue(DrawNextGift());
  SetFill(_progressFrontImage.get(), _progressText.get(), 0.75f);
  co_await engine::Delay(DELAY);
  // Not awaited: the buttons appear while the last quarter fills.
  engine::RunTask(FillTo(1.0f), _cts.Token());
  SetShown(_progressText.get(), false);
  SetShown(_completedTitle.get(), false);
  SetShown(_giftTitle.get(), true);
  ShowButtons();
  _onRewardButtonAction = [this] { OnShowGiftRewardVideo(); };
  _onFreeButtonAction = [this] { GiftReward(); };
  // The step ends here without an answer; the button actions carry the run on.
  _onSkipButtonAction = [this] { OnSkipGiftButtonClick(); };
}

std::string WinGiftPanel::DrawNextGift() const { return reward_panel::DrawNextGift(_storePageSettings.get()); }

void WinGiftPanel::ShowButtons() {
  SetShown(_rewardButtonView.get(), true);
  // A free offer shows the free button alone, while a paid one shows the reward button and a skip
  // button that fades in later.
  if (Button* main = (_isFree ? _freeButton : _rewardButton).get()) {
    if (auto* group = GroupOf(main)) {
      group->alpha = 0.0f;
      group->interactable = true;
      group->blocksRaycasts = true;
      engine::ui::DOFade(group, 1.0f, _showButtonTime);
    }
    SetShown(main, true);
  }
  if (_isFree) return;
  reward_panel::FadeInSkipButton(_skipButton.get(), _showButtonTime, _showSkipDelay);
}

// ---- videos and choices ----------------------------------------------------------------

void WinGiftPanel::WatchVideo(const char* placement, std::function<void()> onReward) {
  AdvertisingAdapter* ads = AdvertisingAdapter::Instance();
  if (!ads) {
    OnRewardSkip();  // no advertising in this build: nothing can pay
    return;
  }
  // Subscribed before the video is requested, so that an early close or failure is not missed.
  ads->OnRewardedAdClosed.Subscribe(this, &WinGiftPanel::OnRewardSkip);
  ads->RewardedVideoAdFail.Subscribe(this, &WinGiftPanel::VideoFailed);
  _watchingVideo = true;
  // A refused request takes the same path as a closed video, and OnRewardSkip removes the two
  // subscriptions again.
  if (!ads->ShowRewardedVideo(std::move(onReward), placement)) OnRewardSkip();  // none to show after all
}

void WinGiftPanel::StopWatchingVideo() {
  // The flag makes repeated calls harmless: the reward, skip, disable and destroy paths all come
  // through here.
  if (!_watchingVideo) return;
  if (AdvertisingAdapter* ads = AdvertisingAdapter::Instance()) {
    ads->OnRewardedAdClosed.Unsubscribe(this, &WinGiftPanel::OnRewardSkip);
    ads->RewardedVideoAdFail.Unsubscribe(this, &WinGiftPanel::VideoFailed);
  }
  _watchingVideo = false;
}

void WinGiftPanel::VideoFailed(const std::string& error) {
  engine::Log::Info("WinGiftPanel: the rewarded video failed ({}): as if closed early", error);
  OnRewardSkip();
}

namespace {
engine::Task EndAfterOneFrame(engine::CompletionSource<> wait) {
  co_await engine::NextFrame();
  wait.SetResult();
}
}  // namespace

// Reached after a paid video, after a skip and when there is no bar. The factor is already in
// _bonus, so this just ends the wait.
void WinGiftPanel::BonusReward() {
  // Done first, so that the close event following a reward is not taken for a skip.
  StopWatchingVideo();
  _isGetBonusCoins = true;
  SetShown(_rewardButtonView.get(), false);
  SetShown(_freeButton.get(), false);
  // Tied to _life, not to the step's source, so the answer outlasts the step that gave it.
  engine::RunTask(EndAfterOneFrame(_completionSource), _life.Token());
}

void WinGiftPanel::OnShowGiftRewardVideo() {
  // Cleared before the video starts, so further taps cannot request another one or skip the offer
  // meanwhile.
  _onRewardButtonAction = _onFreeButtonAction = _onSkipButtonAction = nullptr;  // one choice
  WatchVideo(ad_placements::GIFT_GET, [self = engine::Ref<WinGiftPanel>(this)] {
    if (WinGiftPanel* p = self.get()) p->GiftReward();
  });
}

void WinGiftPanel::GiftReward() {
  StopWatchingVideo();
  _onRewardButtonAction = _onFreeButtonAction = _onSkipButtonAction = nullptr;
  SetShown(_rewardButtonView.get(), false);
  SetShown(_freeButton.get(), false);
  // Neither _wasCancel nor _isGetBonusCoins is set on this path, which is how WinSequence knows to
  // show the next-level button.
  _completionSource.SetResult();
  SetShown(_giftExtra.get(), true);
  // With no item found nothing is unlocked, yet the run still pays its coins and the next gift is
  // still drawn.
  if (_currentItem) {
    Saves::StoreItem(*_currentItem).SetIsLocked(false);
    Saves::SelectedStoreItem().SetValue(_currentItem->Id());
    engine::PreferenceStore::Get().Save();  // the lock flag does not flush by itself
  }
  // Replaces the gift drawn in GiftOffer with a new draw, made after the unlock.
  Saves::GiftIndex().SetValue(DrawNextGift());
}

// The common end of a video that did not pay, for the gift and the multiplier alike. Either way
// the player gets a new multiplier offer.
void WinGiftPanel::OnRewardSkip() {
  StopWatchingVideo();
  if (FinishBonusView* bar = _finishBonusView.get()) {
    bar->CancelAction();
    SetShown(bar, false);
  }
  _wasCancel = true;
  _cts.Cancel();  // the step's pending waits and animations; OnSkipGiftButtonClick starts afresh
  OnSkipGiftButtonClick();
}

void WinGiftPanel::OnSkipGiftButtonClick() {
  // Once the wait is answered or the run is over, a late event must not start another offer during
  // the pay-out.
  if (!_isAction || _completionSource.isCompleted()) return;
  _onRewardButtonAction = _onFreeButtonAction = _onSkipButtonAction = nullptr;
  SetShown(_gift.get(), false);
  // The declined offer's buttons go, and the multiplier comes with buttons of its own a moment
  // later: an answer to one offer is never taken for an answer to the next.
  SetShown(_rewardButtonView.get(), false);
  for (Button* b : {_rewardButton.get(), _skipButton.get(), _freeButton.get()}) SetShown(b, false);
  StartStep(MultiplierOfferAfter(SWITCH_SECONDS));
}

engine::Task WinGiftPanel::MultiplierOfferAfter(float seconds) {
  // The pause separates the two offers, and the button actions stay empty until it has passed.
  co_await engine::Delay(seconds);
  co_await MultiplierOffer();
}

void WinGiftPanel::OnNextLevelButtonClick() {
  if (!_isAction) return;  // one press per run
  // Cleared before the event and the hiding, so a call made from either returns at once.
  // WinSequence also calls this method when no press is needed.
  _isAction = false;
  if (auto* events = GameEvents::Instance()) events->OnNextLevel.Raise();
  gameObject()->SetActive(false);
}

// ---- pay-out ---------------------------------------------------------------------------

engine::Task WinGiftPanel::PayOut() {
  SetShown(_coinsFX.get(), true);
  co_await engine::Delay(FX_SECONDS);
  // With 120 coins and a bonus of 3, 360 are counted into the soft currency; the product saturates
  // instead of overflowing.
  const engine::Tween count = reward_panel::CountInto(Saves::SoftCurrency(), engine::SaturatingMul(_coins, _bonus), this,
                                                           COUNT_SECONDS);
  // WinSequence goes on when the count has finished, so the next level does not start in the
  // middle of it.
  co_await count;
}

PLIMSETT_REGISTER_COMPONENT(WinGiftPanel)

}  // namespace game
