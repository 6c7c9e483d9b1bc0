/*
 * Keeps a rewarded-video button in step with the adapter's availability. Nearly every visual
 * change goes through Apply, called with the adapter's current answer on enabling, with the
 * event's value on a change, and with false at the start of a block after a press. The adapter
 * subscription and the block sequence end on disabling, while the click subscription lasts from
 * Awake to OnDestroy.
 */
#include "game/ads/RewardedAdsAbilityControl.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/RefField.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/ads/AdvertisingAdapter.h"

namespace game {

void RewardedAdsAbilityControl::VisitFields(engine::FieldVisitor& v) {
  v("_adsIcon", _adsIcon);
  v("_indicator", _indicator);
  v("_glossFX", _glossFX);
  v("_animationController", _animationController);
  v("_adsHide", _adsHide);
  v("_adsShow", _adsShow);
  v("_spriteHideBtn", _spriteHideBtn);
  v("_spriteShowBtn", _spriteShowBtn);
}

void RewardedAdsAbilityControl::Awake() {
  // The press blocks the button next to the handler that asks for the video.
  _button = GetComponent<engine::ui::Button>();
  if (!_button) _button = GetComponentInChildren<engine::ui::Button>(true);
  if (auto* button = _button.get()) _clickHandle = button->onClick.Subscribe([this] { OnClick(); });
}

void RewardedAdsAbilityControl::OnDestroy() {
  if (auto* button = _button.get(); button && _clickHandle) button->onClick.Unsubscribe(_clickHandle);
  _clickHandle = {};
}

bool RewardedAdsAbilityControl::AdapterAvailability() {
  AdvertisingAdapter* ads = AdvertisingAdapter::Instance();
  // Without an adapter the answer is false, so the button shows as not ready.
  return ads && ads->IsRewardedVideoAvailable();
}

void RewardedAdsAbilityControl::OnEnable() {
  if (!_button) _button = GetComponent<engine::ui::Button>();
  if (!_button) _button = GetComponentInChildren<engine::ui::Button>(true);
  // The event reports only changes, so the starting state has to be asked for.
  Apply(AdapterAvailability());
  if (AdvertisingAdapter* ads = AdvertisingAdapter::Instance()) {
    ads->RewardedVideoAvailabilityChanged.Subscribe(this, &RewardedAdsAbilityControl::RewardedVideoAvailabilityChanged);
    _subscribed = true;
  }
}

void RewardedAdsAbilityControl::OnDisable() {
  // The flag is set only if an adapter existed on enabling, so nothing is removed that was never
  // added.
  if (_subscribed) {
    if (AdvertisingAdapter* ads = AdvertisingAdapter::Instance())
      ads->RewardedVideoAvailabilityChanged.Unsubscribe(this, &RewardedAdsAbilityControl::RewardedVideoAvailabilityChanged);
    _subscribed = false;
  }
  // Both are hidden here, unlike in Apply, where exactly one is on; the next OnEnable restores the
  // right one.
  if (auto* icon = _adsIcon.get()) icon->SetActive(false);
  if (auto* indicator = _indicator.get()) indicator->SetActive(false);
  engine::StopSequence(_corBloking);
  // A stopped Block never reaches its own last line, so the handle is cleared here too.
  _corBloking = {};
}

void RewardedAdsAbilityControl::RewardedVideoAvailabilityChanged(bool value) { Apply(value, /*logChange=*/true); }

// The icon, the gloss and _adsShow follow availability, while the indicator and _adsHide take the
// opposite state. Unset references are skipped, so a button may use any subset of them.
void RewardedAdsAbilityControl::Apply(bool available, bool logChange) {
  if (auto* button = _button.get()) button->SetInteractable(available);
  if (auto* icon = _adsIcon.get()) icon->SetActive(available);
  if (auto* indicator = _indicator.get()) indicator->SetActive(!available);
  for (auto& o : _adsShow)
    if (auto* object = o.get()) object->SetActive(available);
  for (auto& o : _adsHide)
    if (auto* object = o.get()) object->SetActive(!available);
  if (auto* gloss = _glossFX.get()) gloss->SetActive(available);
  ApplyButtonSprite(available, logChange);
  if (auto* animator = _animationController.get()) animator->SetTrigger(available ? "Play" : "Stop");
}

void RewardedAdsAbilityControl::ApplyButtonSprite(bool available, bool logChange) {
  engine::ui::Button* button = _button.get();
  // Both sprites are required: with only one, a swap could not be undone. The log line below is
  // skipped as well in that case.
  if (!button || !_spriteHideBtn || !_spriteShowBtn) return;
  auto* image = button->GetComponent<engine::ui::Image>();
  if (!image) return;
  image->SetSprite(available ? _spriteShowBtn.shared() : _spriteHideBtn.shared());
  if (logChange) engine::Log::Info("{}: rewarded video {}", gameObject()->path(), available ? "ready" : "not ready");
}

void RewardedAdsAbilityControl::CheckedAds() { ApplyButtonSprite(AdapterAvailability(), false); }

bool RewardedAdsAbilityControl::IsBlocked() const { return engine::TaskSystem::Get().IsRunning(_corBloking); }

void RewardedAdsAbilityControl::OnClick() {
  // A second sequence would overwrite the handle of the first, and OnDisable could then stop only
  // the newer one.
  if (IsBlocked()) return;
  _corBloking = engine::StartSequence(*this, Block());
}

engine::Task RewardedAdsAbilityControl::Block() {
  Apply(false);
  co_await engine::Delay(TIME_BLOCK);
  // Asks the adapter again instead of restoring the earlier state, because the video may have been
  // used up or a new one loaded during the delay.
  Apply(AdapterAvailability());
  _corBloking = {};
}

void RewardedAdsAbilityControl::Update() {
  engine::GameObject* indicator = _indicator.get();
  if (!indicator || !indicator->activeSelf()) return;
  // At a frame time of 0.02 s this adds -55 * 0.02 = -1.1 degrees. The angle is kept while the
  // indicator is hidden, so the spin resumes where it stopped.
  _rotationEuler.z += INDICATOR_SPEED * engine::Time::deltaTime();
  indicator->transform()->SetLocalEulerAngles(_rotationEuler);
}

PLIMSETT_REGISTER_COMPONENT(RewardedAdsAbilityControl)

}  // namespace game
