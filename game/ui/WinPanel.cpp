/*
 * Runs one coroutine per showing of the panel: OnEnable sets up the level's state, then
 * WinSequence awaits the gift, multiplier and pay-out steps in turn. A step that needs the player
 * parks on _completionSource, or on the result of the bonus bar, and the button and video handlers
 * finish that wait through EndWait or CancelWait. _isAction marks a run in progress, and the click
 * handlers ignore presses without it. The watching flags record which video subscriptions are
 * active, so that StopWatchingVideo removes exactly those. Hiding the panel mid-run cancels _cts,
 * and SetUp creates a new source for the next run.
 */
#include "game/ui/WinPanel.h"

#include <algorithm>
#include <cstdint>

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
#include "game/ui/GlossFx.h"
#include "game/ui/RewardPanelPieces.h"

namespace game {

using engine::ui::Button;
using reward_panel::GroupOf;
using reward_panel::IsShown;
using reward_panel::Percent;
using reward_panel::SetShown;
using reward_panel::WithNumber;

// ---- helpers ----------------------------------------------------------------------------

namespace {

// Also times the bar's fill and the gift's drop in GiftStep, so changing it alters more than the
// button fades.
constexpr float FADE_SECONDS = 0.5f;
constexpr float GIFT_SCALE = 1.5f;
constexpr float PULSE_SCALE = 1.06f;  // the main reward button breathes while it waits
constexpr float PULSE_SECONDS = 0.6f;

// Blocks presses on a button without changing its look.
void BlockInput(Button* button) {
  if (auto* group = GroupOf(button)) {
    group->interactable = false;
    group->blocksRaycasts = false;
  }
}

// The lookup has to reach inactive children, because an earlier call may have switched the effect
// off and ShowButtons must find it again.
void SetShine(Button* button, bool shown) {
  if (!button) return;
  if (auto* gloss = button->GetComponentInChildren<GlossFx>(true)) gloss->gameObject()->SetActive(shown);
}

float LocalHeight(engine::GameObject* object) { return object ? object->transform()->localPosition().y : 0.0f; }

// Reads the whole position back and replaces only y, so the x and z set in the layout survive.
void SetLocalHeight(engine::Component* c, float y) {
  if (!c) return;
  engine::Vec3 p = c->transform()->localPosition();
  p.y = y;
  c->transform()->SetLocalPosition(p);
}

// The point an effect starts from: a child named "FxStart", else the object itself.
engine::Vec3 EffectStart(engine::GameObject* within) {
  if (!within) return {0, 0, 0};
  if (engine::Transform* start = within->transform()->Find("FxStart")) return start->position();
  return within->transform()->position();
}

}  // namespace

// ---- fields and lifecycle --------------------------------------------------------------

void WinPanel::VisitFields(engine::FieldVisitor& v) {
  v("weaponsConfig", _weaponsConfig);
  v("economicConfig", _economicConfig);
  v("storePageSettings", _storePageSettings);
  v("titleText", _titleText);
  v("progressText", _progressText);
  v("progressFrontImage", _progressFrontImage);
  v("progressBgImage", _progressBgImage);
  v("giftExtra", _giftExtra);
  v("gift", _gift);
  v("giftView", _giftView);
  v("rewardButtonBonus", _rewardButtonBonus);
  v("rewardButtonGift", _rewardButtonGift);
  v("skipBonusButton", _skipBonusButton);
  v("skipGiftButton", _skipGiftButton);
  v("freeButton", _freeButton);
  v("nextLevelButton", _nextLevelButton);
  v("buttonRewardText", _buttonRewardText);
  v("freeButtonRewardText", _freeButtonRewardText);
  v("skipBonusButtonText", _skipBonusButtonText);
  v("weaponCoinsText", _weaponCoinsText);
  v("rewardButtonView", _rewardButtonView);
  v("likeImage", _likeImage);
  v("weaponCoins", _weaponCoins);
  v("coinsFx", _coinsFx);
  v("rewardButtonBoss", _rewardButtonBoss);
  v("skipBossButton", _skipBossButton);
  v("freeBossButton", _freeBossButton);
  v("bossRewardText", _bossRewardText);
  v("skipBossRewardText", _skipBossRewardText);
  v("freeBossRewardText", _freeBossRewardText);
  v("bucksFx", _bucksFx);
  v("bossRewardPanel", _bossRewardPanel);
}

// Records the resting heights before an animation can move the gift or its percentage;
// ResetGiftView returns to them. Buttons are wired once here and not on each enable, so the
// handlers must check for themselves whether a run is active.
void WinPanel::Awake() {
  _finishBonusView = GetComponentInChildren<FinishBonusView>(true);
  _giftStartPosition = LocalHeight(_giftView.get());
  _progressStartPosition = _progressText ? _progressText->transform()->localPosition().y : 0.0f;
  WireButtons(true);
}

// Subscribes or unsubscribes from the same table, matching handles to buttons by position. The
// rows must therefore keep the same order in both calls. The normal and boss variants of a button
// share one handler.
void WinPanel::WireButtons(bool wire) {
  const std::pair<Button*, void (WinPanel::*)()> wiring[] = {
      {_nextLevelButton.get(), &WinPanel::OnNextLevelButtonClick},
      {_rewardButtonBonus.get(), &WinPanel::OnBonusRewardButtonClick},
      {_rewardButtonBoss.get(), &WinPanel::OnBonusRewardButtonClick},
      {_skipBonusButton.get(), &WinPanel::OnSkipBonusButtonClick},
      {_skipBossButton.get(), &WinPanel::OnSkipBonusButtonClick},
      {_freeButton.get(), &WinPanel::OnFreeButtonClick},
      {_freeBossButton.get(), &WinPanel::OnFreeButtonClick},
      {_rewardButtonGift.get(), &WinPanel::ShowGiftRewardVideoClick},
      {_skipGiftButton.get(), &WinPanel::OnSkipGiftButtonClick},
  };
  size_t i = 0;
  for (const auto& [button, handler] : wiring) {
    if (wire) {
      // An unassigned button still gets an empty handle, so that index i means the same row when
      // unwiring.
      _buttonHandles.push_back(
          button ? button->onClick.Subscribe([this, h = handler] { (this->*h)(); }) : engine::EventHandle{});
    } else if (i < _buttonHandles.size() && button && _buttonHandles[i]) {
      button->onClick.Unsubscribe(_buttonHandles[i]);
    }
    ++i;
  }
  if (!wire) _buttonHandles.clear();
}

// Enabling again during a run does not start a second sequence. When the boss panel takes over,
// SetUp is skipped and _isAction stays false, so the handlers and OnDisable do nothing for that
// showing.
void WinPanel::OnEnable() {
  if (_isAction) return;
  if (HandOverToBossRewardPanel()) return;
  SetUp();
  engine::RunTask(WinSequence(), _cts.Token());
}

void WinPanel::OnDisable() {
  // A run cut short (the panel hidden mid-sequence) must not leave the next showing idle.
  if (!_isAction) return;
  // Stops the sequence started in OnEnable. A run that already ended through
  // OnNextLevelButtonClick has cleared _isAction and does not get here.
  _cts.Cancel();
  StopWatchingVideo();
  _isAction = false;
}

void WinPanel::OnDestroy() {
  WireButtons(false);
  StopWatchingVideo();
  _completionSource.SetCanceled();
  _cts.Cancel();
}

// Falls back to the defaults when no config is assigned, so callers can use the result without a
// check.
const EconomicConfig& WinPanel::Economy() const {
  return _economicConfig ? *_economicConfig : EconomicConfig::Defaults();
}

// ---- set-up ----------------------------------------------------------------------------

void WinPanel::SetUp() {
  _isAction = true;
  // A cancelled source stays cancelled, so each run needs its own. Linking it to the destroy token
  // also ends the run when the component is destroyed.
  _cts = engine::CancellationSource::CreateLinked({engine::DestroyToken(*this)});
  _level = Saves::LevelComplete().Value();
  _isGetWeapon = false;
  _isCancelBonus = false;
  _isBonusSkip = false;
  _bonus = 1;
  // Level 5 is a boss level as well, so MainButton picks the free boss button there, while _isFree
  // makes MultiplierStep grant the reward without a video.
  _isFree = _level == 5;
  // Stays null when the saved gift is not on the first store page or no settings are assigned;
  // WinSequence then skips the gift step. The pointer is kept for the whole run, even after
  // GiftStep saves the next gift's id.
  _currentItem = _storePageSettings ? _storePageSettings->FindOnFirstPage(Saves::GiftIndex().Value()) : nullptr;
  _isBossLevel = _level % 5 == 0;
  _isFreeBoss = _level == 5;
  SetTitle(_isBossLevel ? BOSS_DEFEATED : LEVEL_COMPLETED);

  const EconomicConfig& e = Economy();
  // Saturating: a saved level may hold any number.
  using engine::SaturatingAdd, engine::SaturatingMul;
  // Boss pay grows with each boss and normal pay with each level: level 5 gives the base, level 15
  // the base plus 2 boss increments (15 / 5 - 1), and level 7 the start value plus 7 level
  // increments.
  _coins = _isBossLevel ? SaturatingAdd(e.BossBaseCoinsCount(), SaturatingMul(_level / 5 - 1, e.BossAddCoinsValue()))
                        : SaturatingAdd(e.StartLevelCoinsValue(), SaturatingMul(_level, e.LevelAddCoinsValue()));
  if (engine::ui::Text* skip = (_isBossLevel ? _skipBossRewardText : _skipBonusButtonText).get())
    skip->SetText(WithNumber("GET +{0}", _coins));

  SetShown(_giftExtra.get(), false);
  SetShown(_finishBonusView.get(), false);
  SetShown(_rewardButtonView.get(), false);
  for (Button* b : {_rewardButtonBonus.get(), _rewardButtonGift.get(), _skipBonusButton.get(), _skipGiftButton.get(),
                    _freeButton.get(), _nextLevelButton.get(), _rewardButtonBoss.get(), _skipBossButton.get(),
                    _freeBossButton.get()})
    SetShown(b, false);
  SetShown(_likeImage.get(), false);
  SetShown(_gift.get(), false);
  SetShown(_progressText.get(), false);
  SetShown(_weaponCoins.get(), false);
  SetShown(_coinsFx.get(), false);
  SetShown(_bucksFx.get(), false);
  // On the level that earns a gift, the coin line waits until GiftReward or OnSkipGiftButtonClick
  // shows it. Boss levels show their amount on the boss buttons instead.
  if (Saves::NextGiftLevel().Value() != _level && !_isBossLevel) ShowWeaponCoins();
}

void WinPanel::SetTitle(const char* title) {
  if (auto* text = _titleText.get()) text->SetText(title);
}

void WinPanel::ShowWeaponCoins() {
  SetShown(_weaponCoins.get(), true);
  if (auto* text = _weaponCoinsText.get()) text->SetText(WithNumber("+{0}", _coins));
}

// Keeps the visible claim captions in step with the moving bar: with 50 coins and the bar at 3
// they read 150. The amount paid comes from _bonus, not from these captions.
void WinPanel::Update() {
  if (!_isAction) return;
  const int bonus = _finishBonusView ? _finishBonusView->Bonus : 1;
  for (engine::ui::Text* caption :
       {_buttonRewardText.get(), _freeButtonRewardText.get(), _bossRewardText.get(), _freeBossRewardText.get()})
    if (IsShown(caption)) caption->SetText(WithNumber("CLAIM +{0}", engine::SaturatingMul(_coins, bonus)));
}

// ---- the sequence ----------------------------------------------------------------------

engine::Task WinPanel::WinSequence() {
  // Without a gift to work towards, the like image takes the place of the bar.
  if (_currentItem) {
    co_await GiftStep();
  } else {
    SetShown(_likeImage.get(), true);
  }
  // Only boss levels run the multiplier; elsewhere _bonus keeps the 1 from SetUp and the coins are
  // paid once.
  if (_isBossLevel) co_await MultiplierStep();
  co_await PayOut();
  // After a won weapon the sequence ends here and the run stays active until the player presses
  // the next-level button. Otherwise the panel moves on by itself after DELAY.
  if (_isGetWeapon) {
    SetShown(_rewardButtonView.get(), true);
    Button* next = _nextLevelButton.get();
    SetShown(next, true);
    if (auto* group = GroupOf(next)) {
      group->alpha = 0.0f;
      group->interactable = true;
      group->blocksRaycasts = true;
      engine::ui::DOFade(group, 1.0f, FADE_SECONDS);
    }
    co_return;
  }
  co_await engine::Delay(DELAY);
  OnNextLevelButtonClick();
}

// Reached from the button and from the end of WinSequence. Clearing _isAction before raising the
// event means that a second call, even from inside a listener, raises nothing.
void WinPanel::OnNextLevelButtonClick() {
  if (!_isAction) return;  // one press per run
  _isAction = false;
  if (auto* events = GameEvents::Instance()) events->OnNextLevel.Raise();
}

// ---- buttons ---------------------------------------------------------------------------

Button* WinPanel::MainButton(bool isGift) const {
  // The gift is taken with the gift button even on a boss level: the boss buttons would not
  // end the gift's wait.
  if (isGift) return _rewardButtonGift.get();
  if (_isBossLevel) return (_isFreeBoss ? _freeBossButton : _rewardButtonBoss).get();
  return (_isFree ? _freeButton : _rewardButtonBonus).get();
}

Button* WinPanel::SkipButton(bool isGift) const {
  if (isGift) return _skipGiftButton.get();
  return (_isBossLevel ? _skipBossButton : _skipBonusButton).get();
}

// Also undoes what BlockInput and SetShine did to the buttons, which matters when MultiplierStep
// runs a second time after a declined video.
void WinPanel::ShowButtons(bool isGift) {
  SetShown(_rewardButtonView.get(), true);
  if (Button* main = MainButton(isGift)) {
    main->SetInteractable(true);
    SetShine(main, true);
    if (auto* group = GroupOf(main)) {
      group->alpha = 0.0f;
      group->interactable = true;
      group->blocksRaycasts = true;
      engine::ui::DOFade(group, 1.0f, FADE_SECONDS);
    }
    SetShown(main, true);  // after the above: the rewarded-ad gating has the last word
    main->transform()->SetLocalScale({1, 1, 1});
    // Loops without end, so it has to be stopped explicitly, as OnSkipBonusButtonClick does.
    engine::DOScale(main->transform(), PULSE_SCALE, PULSE_SECONDS)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
  }
  if (!isGift && (_isFree || _isFreeBoss)) return;  // a free claim has no skip
  reward_panel::FadeInSkipButton(SkipButton(isGift), FADE_SECONDS, SHOW_NEXT_LEVEL_DELAY);
}

// ---- the gift step ---------------------------------------------------------------------

engine::Task WinPanel::GiftStep() {
  const int G = Economy().LevelCountToGift();
  const int N = Saves::NextGiftLevel().Value();
  const int L = _level;
  ShowGiftPictures(Saves::GiftIndex().Value());
  SetShown(_progressText.get(), true);
  ResetGiftView();
  SetShown(_gift.get(), true);

  // The gift is earned only on the exact level stored in the save; on other levels the method
  // returns after the fill.
  const bool completed = N == L;
  // The first round has 4 steps of a quarter; from level 5 on, a round has G steps. With G = 5, N
  // = 9 and L = 7, the start is 0.2 * (5 - 1 - 2) = 0.4 and the bar fills to 0.6. At L = 9 it goes
  // from 0.8 to 1.
  const float step = L >= 5 ? 1.0f / static_cast<float>(G) : 0.25f;
  const int count = L >= 5 ? G : 4;
  // A gift farther away than one round (an older save) starts from an empty bar.
  const float start =
      std::clamp(step * static_cast<float>(count - 1 - (static_cast<int64_t>(N) - L)), 0.0f, 1.0f - step);
  engine::ui::Image* front = _progressFrontImage.get();
  engine::ui::Text* percent = _progressText.get();
  if (front) front->SetFillAmount(start);
  if (percent) percent->SetText(Percent(start));

  co_await engine::Delay(DELAY);
  if (front) {
    const engine::Tween fill =
        engine::ui::DOFillAmount(front, start + step, FADE_SECONDS).OnUpdate([front, percent] {
          if (percent) percent->SetText(Percent(front->fillAmount()));
          if (GameManager* gm = GameManager::Instance()) gm->PlayVibration(VibrationPlace::GiftFill);
        });
    co_await fill;
    // Writes the text once more from the final fill amount, so the percentage does not depend on
    // when the last update callback ran.
    if (percent) percent->SetText(Percent(front->fillAmount()));
  } else {
    co_await engine::Delay(FADE_SECONDS);
  }
  if (!completed) co_return;

  // Saved before the offer, so the round counts as used whether the gift is taken or declined.
  // With N = 4 and G = 5 the next gift comes at level 9.
  Saves::NextGiftLevel().SetValue(engine::SaturatingAdd(N, G));
  engine::Sequence drop = engine::Sequence::Create();
  if (engine::GameObject* view = _giftView.get()) {
    drop.Join(engine::DOScale(view->transform(), engine::Vec3(GIFT_SCALE, GIFT_SCALE, 1.0f), FADE_SECONDS));
    drop.Join(engine::DOLocalMoveY(view->transform(), _giftStartPosition - GIFT_DROP, FADE_SECONDS));
  }
  if (percent) drop.Join(engine::DOLocalMoveY(percent->transform(), _progressStartPosition - GIFT_DROP, FADE_SECONDS));
  co_await drop;

  // From here on the saved id names the next gift, while _currentItem still points to the one on
  // offer. GiftReward relies on the pointer, and OnSkipGiftButtonClick relies on the saved id.
  Saves::GiftIndex().SetValue(ChooseNextGift());
  ShowButtons(/*isGift=*/true);
  // A finished source cannot be waited on again, so each offer gets a new one. The local copy
  // keeps this wait tied to its own source even if the member is replaced.
  _completionSource = engine::CompletionSource<>();
  engine::CompletionSource<> wait = _completionSource;
  co_await wait;
}

std::string WinPanel::ChooseNextGift() const { return reward_panel::DrawNextGift(_storePageSettings.get()); }

void WinPanel::ShowGiftPictures(const std::string& id) {
  reward_panel::ShowGiftPictures(_weaponsConfig.get(), id, _progressFrontImage.get(), _progressBgImage.get(), "WinPanel");
}

// Puts the gift and percentage back where Awake found them, undoing the drop and enlargement from
// the end of GiftStep.
void WinPanel::ResetGiftView() {
  if (engine::GameObject* view = _giftView.get()) {
    SetLocalHeight(view->transform(), _giftStartPosition);
    view->transform()->SetLocalScale({1, 1, 1});
  }
  SetLocalHeight(_progressText.get(), _progressStartPosition);
}

void WinPanel::ShowGiftRewardVideoClick() {
  // A completed source means this offer has already been settled, so late presses are ignored.
  if (!_isAction || _completionSource.isCompleted()) return;
  SetShown(_rewardButtonView.get(), false);
  AdvertisingAdapter* ads = AdvertisingAdapter::Instance();
  if (!ads) {
    GiftSkipped();  // no advertising in this build: nothing can pay for the gift
    return;
  }
  // Subscribing and setting the flag come before the video is requested, because VideoFailed reads
  // the flag to decide which step to continue.
  ads->OnRewardedAdClosed.Subscribe(this, &WinPanel::GiftSkipped);
  ads->RewardedVideoAdFail.Subscribe(this, &WinPanel::VideoFailed);
  _watchingGiftVideo = true;
  // The callback holds a Ref instead of a bare this, so a reward that arrives after the panel is
  // destroyed finds null and does nothing.
  if (!ads->ShowRewardedVideo([self = engine::Ref<WinPanel>(this)] {
        if (WinPanel* p = self.get()) p->GiftReward();
      },
                              ad_placements::GIFT_GET))
    GiftSkipped();  // no video after all: the step goes on without the weapon
}

// Drops the video subscriptions first, so a close event after the reward does not count as a
// refusal. _isGetWeapon is set before EndWait because WinSequence reads it once the step and the
// pay-out are over.
void WinPanel::GiftReward() {
  StopWatchingVideo();
  SetTitle(NEW_WEAPON);
  _isGetWeapon = true;
  for (Button* b : {_freeButton.get(), _rewardButtonGift.get(), _skipGiftButton.get()}) SetShown(b, false);
  SetShown(_progressText.get(), false);
  ShowWeaponCoins();
  EndWait();
  SetShown(_giftExtra.get(), true);
  if (_currentItem) {
    Saves::StoreItem(*_currentItem).SetIsLocked(false);
    Saves::SelectedStoreItem().SetValue(_currentItem->Id());
    engine::PreferenceStore::Get().Save();  // the lock flag does not flush by itself
  }
}

void WinPanel::GiftSkipped() {
  StopWatchingVideo();
  OnSkipGiftButtonClick();
}

// Serves both the skip button and a video that did not pay out, through GiftSkipped. GiftStep has
// already saved the next gift's id, so the bar is emptied and shows that gift's pictures.
void WinPanel::OnSkipGiftButtonClick() {
  if (!_isAction || _completionSource.isCompleted()) return;
  for (Button* b : {_rewardButtonGift.get(), _skipGiftButton.get()}) SetShown(b, false);
  SetShown(_progressText.get(), false);
  SetShown(_rewardButtonView.get(), false);
  ResetGiftView();
  if (auto* front = _progressFrontImage.get()) front->SetFillAmount(0.0f);
  const std::string& next = Saves::GiftIndex().Value();
  if (next.empty()) {
    // Every weapon is unlocked: no gift to work towards any more.
    SetShown(_gift.get(), false);
    SetShown(_likeImage.get(), true);
  } else {
    ShowGiftPictures(next);
  }
  ShowWeaponCoins();
  EndWait();
}

// ---- the multiplier step ---------------------------------------------------------------

engine::Task WinPanel::MultiplierStep() {
  FinishBonusView* bar = _finishBonusView.get();
  if (!bar) co_return;  // no bar on this panel: the level pays x1
  bar->Show();
  bar->StartAction();
  _isBonusSkip = false;
  ShowButtons(/*isGift=*/false);
  engine::TaskT<int> result = bar->GetBonus(_cts);
  _bonus = co_await result;
  // The player chose the skip button, so no video is requested and the sequence goes on to the
  // pay-out.
  if (_isCancelBonus) co_return;

  // Must be renewed before the video is requested: the outcome handlers act on whatever source the
  // member holds at that moment.
  _completionSource = engine::CompletionSource<>();
  if (_isFree) {
    BonusReward();
  } else if (AdvertisingAdapter* ads = AdvertisingAdapter::Instance()) {
    ads->OnRewardedAdClosed.Subscribe(this, &WinPanel::BonusSkipped);
    ads->RewardedVideoAdFail.Subscribe(this, &WinPanel::VideoFailed);
    _watchingBonusVideo = true;
    if (!ads->ShowRewardedVideo([self = engine::Ref<WinPanel>(this)] {
          if (WinPanel* p = self.get()) p->BonusReward();
        },
                                ad_placements::BossGetCoins(_bonus)))
      BonusSkipped();
  } else {
    BonusSkipped();
  }

  bool cancelled = false;
  // A cancelled wait arrives here as an exception. C++ does not allow co_await inside a catch
  // block, so the outcome is only noted there and the repeat happens afterwards.
  try {
    engine::CompletionSource<> wait = _completionSource;
    co_await wait;
  } catch (const engine::OperationCanceled&) {
    cancelled = true;
  }
  // _isBonusSkip tells a refused video from a run that was cancelled for another reason, such as
  // the panel being hidden; only the refusal repeats the step. The repeated call assigns _bonus
  // again.
  if (cancelled && _isBonusSkip) co_await MultiplierStep();
  StopWatchingVideo();
}

// Paid and free buttons behave alike at this point, since both just stop the bar. MultiplierStep
// decides afterwards, from _isFree, whether a video is needed.
void WinPanel::OnBonusRewardButtonClick() { OnFreeButtonClick(); }

void WinPanel::OnFreeButtonClick() {
  FinishBonusView* bar = _finishBonusView.get();
  // Once the bar has stopped sweeping, further presses on the claim or skip button have no effect.
  if (!_isAction || !bar || !bar->IsSweeping()) return;
  Button* main = MainButton(false);
  SetShine(main, false);
  BlockInput(main);
  BlockInput(SkipButton(false));
  bar->StopAndCheck();
}

void WinPanel::OnSkipBonusButtonClick() {
  FinishBonusView* bar = _finishBonusView.get();
  if (!_isAction || !bar || !bar->IsSweeping()) return;
  // Set before the bar is cancelled, because MultiplierStep checks it as soon as the bar's result
  // comes back.
  _isCancelBonus = true;
  bar->CancelAction();
  Button* main = MainButton(false);
  if (main) engine::DOKill(main->transform());
  SetShine(main, false);
  BlockInput(main);
  BlockInput(SkipButton(false));
}

namespace {
// The panel is held by Ref and looked up again after the frame, as it may have been destroyed in
// between. The action is a plain function pointer, so no captured state has to outlive the wait.
engine::Task AfterOneFrame(engine::Ref<WinPanel> panel, void (*then)(WinPanel&)) {
  co_await engine::NextFrame();
  if (WinPanel* p = panel.get()) then(*p);
}
}  // namespace

// Called directly by MultiplierStep for the free claim, before that method has reached its wait;
// finishing the wait one frame later lets it get there first.
void WinPanel::BonusReward() {
  StopWatchingVideo();
  engine::RunTask(AfterOneFrame(this, [](WinPanel& p) { p.EndWait(); }), _cts.Token());
}

// Hides the bar and cancels the wait a frame later, with _isBonusSkip set so that MultiplierStep
// shows the bar again and repeats the offer.
void WinPanel::BonusSkipped() {
  StopWatchingVideo();
  if (FinishBonusView* bar = _finishBonusView.get()) {
    bar->CancelAction();
    bar->gameObject()->SetActive(false);
  }
  _isBonusSkip = true;
  engine::RunTask(AfterOneFrame(this, [](WinPanel& p) { p.CancelWait(); }), _cts.Token());
}

void WinPanel::VideoFailed(const std::string& error) {
  engine::Log::Info("WinPanel: the rewarded video failed ({}): going on without it", error);
  // The flags must be read before the skip handlers run, since those clear them through
  // StopWatchingVideo. With neither flag set, the failure is only logged.
  if (_watchingGiftVideo) {
    GiftSkipped();
  } else if (_watchingBonusVideo) {
    BonusSkipped();
  }
}

// Can be called repeatedly: once the flags are cleared, further calls return at once. Every
// outcome handler calls it first, so one video does not lead to two outcomes.
void WinPanel::StopWatchingVideo() {
  if (!_watchingGiftVideo && !_watchingBonusVideo) return;
  if (AdvertisingAdapter* ads = AdvertisingAdapter::Instance()) {
    if (_watchingGiftVideo) ads->OnRewardedAdClosed.Unsubscribe(this, &WinPanel::GiftSkipped);
    if (_watchingBonusVideo) ads->OnRewardedAdClosed.Unsubscribe(this, &WinPanel::BonusSkipped);
    ads->RewardedVideoAdFail.Unsubscribe(this, &WinPanel::VideoFailed);
  }
  _watchingGiftVideo = false;
  _watchingBonusVideo = false;
}

void WinPanel::EndWait() { _completionSource.SetResult(); }

// Makes the waiting co_await throw OperationCanceled, whereas EndWait lets it continue normally.
void WinPanel::CancelWait() { _completionSource.SetCanceled(); }

// ---- pay-out ---------------------------------------------------------------------------

engine::Task WinPanel::PayOut() {
  // Boss levels pay into the hard currency with their own effect, and other levels pay into the
  // soft currency. The effect starts at a boss button or, on normal levels, at the coin line.
  engine::GameObject* fx = (_isBossLevel ? _bucksFx : _coinsFx).get();
  engine::GameObject* from = _weaponCoins.get();
  if (_isBossLevel) {
    Button* pressed = (_isCancelBonus ? _skipBossButton : _rewardButtonBoss).get();
    from = pressed ? pressed->gameObject() : nullptr;
  }
  if (fx) {
    fx->transform()->SetPosition(EffectStart(from));
    fx->SetActive(true);
  }
  co_await engine::Delay(FX_SECONDS);
  PrefsInt& balance = _isBossLevel ? Saves::HardCurrency() : Saves::SoftCurrency();
  // The product saturates instead of overflowing. With 50 coins and a multiplier of 3, 150 are
  // counted into the balance.
  const engine::Tween count = reward_panel::CountInto(balance, engine::SaturatingMul(_coins, _bonus), this, COUNT_SECONDS);
  co_await count;
  engine::PreferenceStore::Get().Save();  // also when the count was cut short
}

PLIMSETT_REGISTER_COMPONENT(WinPanel)

}  // namespace game
