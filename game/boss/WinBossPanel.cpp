/*
 * Offers the coins for a beaten boss, multiplies them by a bonus and pays them out. OnEnable opens
 * an offer through SetupAction, and StartAction then waits for the bonus bar until a button stops
 * or cancels it. From there the way leads to the pay-out, to a rewarded video first, or back to a
 * new offer. OnRewardVideo is the single entry to PayOut, which ends by raising OnNextLevel and
 * closing the panel. The offer's tasks hang on _cts, which is replaced for each offer, while the
 * pay-out hangs on the panel's own life.
 */
#include "game/boss/WinBossPanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Saturating.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/RefField.h"
#include "engine/log/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/ads/AdPlacements.h"
#include "game/ads/AdvertisingAdapter.h"
#include "game/core/GameEvents.h"
#include "game/core/Saves.h"
#include "game/ui/RewardPanelPieces.h"
#include "game/ui/FinishBonusView.h"

namespace game {

namespace {
void Show(engine::Component* c, bool shown) {
  if (c) c->gameObject()->SetActive(shown);
}
void Show(engine::GameObject* go, bool shown) {
  if (go) go->SetActive(shown);
}
bool Visible(const engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
engine::ui::CanvasGroup* GroupOf(engine::ui::Button* b) { return b ? b->GetComponent<engine::ui::CanvasGroup>() : nullptr; }
std::string Get(int amount) { return "GET +" + std::to_string(amount); }
}  // namespace

// Whole steps of five levels: level 5 gives 5 / 5 - 1 = 0 and pays the base, levels 10 to 14 pay
// the base and one added value. A count from 0 to 4 gives the factor -1.
int WinBossPanel::BossCoins(const EconomicConfig& config, int levelComplete) {
  // Saturating: a saved level may hold any number.
  return engine::SaturatingAdd(config.BossBaseCoinsCount(),
                               engine::SaturatingMul(config.BossAddCoinsValue(), levelComplete / 5 - 1));
}

void WinBossPanel::Awake() {
  if (engine::ui::Button* b = nextLevelButton.get()) b->onClick.Subscribe(this, &WinBossPanel::OnNextLevelButtonClick);
  if (engine::ui::Button* b = rewardButton.get()) b->onClick.Subscribe(this, &WinBossPanel::OnRewardButton);
  if (engine::ui::Button* b = freeRewardButton.get()) b->onClick.Subscribe(this, &WinBossPanel::OnRewardButton);
  _wired = true;
}

void WinBossPanel::OnDestroy() {
  // Stands before the _wired test because the ad subscriptions are made apart from the button
  // ones.
  StopWatchingVideo();
  if (!_wired) return;
  _wired = false;
  if (engine::ui::Button* b = nextLevelButton.get()) b->onClick.Unsubscribe(this, &WinBossPanel::OnNextLevelButtonClick);
  if (engine::ui::Button* b = rewardButton.get()) b->onClick.Unsubscribe(this, &WinBossPanel::OnRewardButton);
  if (engine::ui::Button* b = freeRewardButton.get()) b->onClick.Unsubscribe(this, &WinBossPanel::OnRewardButton);
}

void WinBossPanel::OnEnable() {
  // An offer already running is not started twice; OnDisable clears the flag, so the next opening
  // does start one.
  if (!_isAction) SetupAction();
}

void WinBossPanel::OnDisable() {
  // A panel closed mid-offer starts from the beginning when it opens again.
  CancelOffer();
  StopWatchingVideo();
  _isAction = false;
}

void WinBossPanel::CancelOffer() { _cts.Cancel(); }

void WinBossPanel::SetupAction() {
  // Linked to the destroy token, so an offer ends with CancelOffer or with the panel, whichever
  // comes first.
  _cts = engine::CancellationSource::CreateLinked({engine::DestroyToken(*this)});
  const EconomicConfig* config = economicConfig.get();
  // Default values stand in when no config is set, so the panel can still name a sum.
  const EconomicConfig fallback;
  _coins = BossCoins(config ? *config : fallback, Saves::LevelComplete().Value());
  if (engine::ui::Text* t = rewardText.get()) t->SetText(std::to_string(_coins));
  Show(coinsFX.get(), false);
  Show(buttonBlock.get(), true);
  engine::RunTask(StartAction(), _cts.Token());
}

engine::Task WinBossPanel::StartAction() {
  _isAction = true;
  Show(nextLevelButton.get(), false);
  Show(freeRewardButton.get(), _isFree);
  Show(buttonBlock.get(), !_isFree);
  FinishBonusView* bar = bonusView.get();
  if (bar) {
    Show(bar, true);
    bar->Show();
    bar->StartAction();
  }
  if (!_isFree) engine::RunTask(FadeInNextLevel(), _cts.Token());
  // OnRewardSkip leaves this true, so it must be cleared before the wait, or the new offer would
  // count as declined.
  _wasCancel = false;
  if (bar) {
    engine::TaskT<int> result = bar->GetBonus(_cts);
    _bonus = co_await result;
  } else {
    _bonus = 1;
  }
  // A free reward and a declined offer both go to the pay-out without a video.
  if (_isFree || _wasCancel) {
    OnRewardVideo();
    co_return;
  }
  AdvertisingAdapter* ads = AdvertisingAdapter::Instance();
  if (!ads) {
    OnRewardSkip();
    co_return;
  }
  // Subscribed before the request, so that an answer given during the call is not missed;
  // StopWatchingVideo takes both off again.
  ads->OnRewardedAdClosed.Subscribe(this, &WinBossPanel::OnRewardSkip);
  ads->RewardedVideoAdFail.Subscribe(this, &WinBossPanel::OnVideoFailed);
  _watchingVideo = true;
  // The reward callback may come after the panel is destroyed, hence a Ref instead of `this`.
  engine::Ref<WinBossPanel> self = this;
  // Nothing follows a request the adapter cannot serve: the offer starts again.
  if (!ads->ShowRewardedVideo([self] {
        if (WinBossPanel* p = self.get()) p->OnRewardVideo();
      },
                              ad_placements::BossGetCoins(_bonus)))
    OnRewardSkip();
}

// The decline button: see-through and out of reach for a few seconds, then fading in.
engine::Task WinBossPanel::FadeInNextLevel() {
  engine::ui::Button* next = nextLevelButton.get();
  if (!next) co_return;
  Show(next, true);
  engine::ui::CanvasGroup* group = GroupOf(next);
  // Without a CanvasGroup there is nothing to fade, and the button is simply there from the start.
  if (group) {
    group->alpha = 0.0f;
    group->interactable = false;
  }
  co_await engine::Delay(NEXT_LEVEL_DELAY);
  if (group) {
    const engine::Tween fade = engine::ui::DOFade(group, 1.0f, FADE_SECONDS);
    co_await fade;
    group->interactable = true;
  }
}

void WinBossPanel::OnRewardButton() {
  // Only stops the bar; StartAction, waiting on GetBonus, does the rest.
  if (FinishBonusView* bar = bonusView.get()) bar->StopAndCheck();
}

void WinBossPanel::OnNextLevelButtonClick() {
  // Set before the bar is cancelled, because StartAction reads it as soon as GetBonus returns.
  _wasCancel = true;
  if (FinishBonusView* bar = bonusView.get()) {
    bar->CancelAction();
    Show(bar, false);
  }
}

void WinBossPanel::StopWatchingVideo() {
  // Lets the ways out of a video call this freely, whether or not one is being watched.
  if (!_watchingVideo) return;
  _watchingVideo = false;
  if (AdvertisingAdapter* ads = AdvertisingAdapter::Instance()) {
    ads->OnRewardedAdClosed.Unsubscribe(this, &WinBossPanel::OnRewardSkip);
    ads->RewardedVideoAdFail.Unsubscribe(this, &WinBossPanel::OnVideoFailed);
  }
}

void WinBossPanel::OnVideoFailed(const std::string& reason) {
  engine::Log::Warning("{}: the boss reward's video failed ({}); the offer starts again", gameObject()->path(), reason);
  OnRewardSkip();
}

void WinBossPanel::OnRewardSkip() {
  StopWatchingVideo();
  if (FinishBonusView* bar = bonusView.get()) {
    bar->CancelAction();
    Show(bar, false);
  }
  _wasCancel = true;
  // The old offer must be cancelled before SetupAction, which replaces _cts and with it the only
  // handle on that offer's tasks.
  CancelOffer();
  SetupAction();
}

void WinBossPanel::OnRewardVideo() {
  StopWatchingVideo();
  Show(buttonBlock.get(), false);
  Show(freeRewardButton.get(), false);
  // A second call while coins are being counted starts no second pay-out.
  if (_paying) return;
  _paying = true;
  // Bound to the panel's life only: the offer's cancellation must not stop a pay-out.
  engine::RunTask(PayOut(), engine::DestroyToken(*this));
}

engine::Task WinBossPanel::PayOut() {
  // With 50 coins and a bonus of 3 the target is 150: the text counts from 50 to 150, then the
  // full 150, not just the 100 on top, goes to CountInto.
  const int target = engine::SaturatingMul(_coins, _bonus);
  engine::ui::Text* shown = rewardText.get();
  const engine::Tween count = engine::TweenCounter(this, _coins, target, COUNT_SECONDS, [shown](int v) {
    if (shown) shown->SetText(std::to_string(v));
  });
  co_await count;
  Show(coinsFX.get(), true);
  co_await engine::Delay(PAUSE_SECONDS);
  const engine::Tween pay = reward_panel::CountInto(Saves::SoftCurrency(), target, this, COUNT_SECONDS);
  co_await pay;
  co_await engine::Delay(PAUSE_SECONDS);
  // Cleared before the panel closes, or its next opening could not pay.
  _paying = false;
  OnNextLevel();
}

void WinBossPanel::OnNextLevel() {
  _isAction = false;
  CancelOffer();
  if (GameEvents* events = GameEvents::Instance()) events->OnNextLevel.Raise();
  gameObject()->SetActive(false);
}

void WinBossPanel::Update() {
  if (!_isAction) return;
  const FinishBonusView* bar = bonusView.get();
  // The label follows the bar frame by frame: 50 coins while the bar stands at 3 read "GET +150".
  // Without a bar the factor is 1, as in StartAction.
  const int offered = engine::SaturatingMul(_coins, bar ? bar->Bonus : 1);
  for (engine::ui::Text* t : {buttonRewardText.get(), freeButtonRewardText.get()})
    if (Visible(t)) t->SetText(Get(offered));
}

void WinBossPanel::VisitFields(engine::FieldVisitor& v) {
  v("economicConfig", economicConfig);
  v("rewardText", rewardText);
  v("buttonRewardText", buttonRewardText);
  v("freeButtonRewardText", freeButtonRewardText);
  v("bonusView", bonusView);
  v("nextLevelButton", nextLevelButton);
  v("rewardButton", rewardButton);
  v("freeRewardButton", freeRewardButton);
  v("coinsFX", coinsFX);
  v("buttonBlock", buttonBlock);
  v("_isFree", _isFree);
}

PLIMSETT_REGISTER_COMPONENT(WinBossPanel)

}  // namespace game
