/*
 * Turns the avatar's presence in a zone, and clicks on the panel, into calls on the controller.
 * Entering a buy or chest zone starts one shared timer that fills the ring; when it runs out, the
 * stored action either buys the place or asks for the chest's video. Leaving the zone in time
 * cancels it. _metaPlace holds the place in reach, while _videoPlace keeps the one a video was
 * started for, because the avatar can move before the video pays out.
 */
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Fields.h"
#include "game/meta/MetaPanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/data/RefField.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "game/core/GameManager.h"
#include "game/meta/MetaAdvertising.h"
#include "game/meta/MetaController.h"
#include "game/meta/MetaPlace.h"

namespace game {

namespace {
constexpr float STILL = 1e-10f;  // squared stick deflection that counts as untouched
}

void MetaPanel::VisitFields(engine::FieldVisitor& v) {
  v("closeMetaButton", _closeMetaButton);
  v("openForRewardVideoButton", _openForRewardVideoButton);
  v("fillImage", _fillImage);
  v("actionTimer", _actionTimer);
  v("tutorialMove", _tutorialMove);
}

void MetaPanel::Start() {
  // The handles are kept so that OnDestroy can unsubscribe; the callbacks capture this and must
  // not outlive the panel.
  if (_closeMetaButton) _closeHandle = _closeMetaButton->onClick.Subscribe([this] { CloseMeta(); });
  if (_openForRewardVideoButton) _videoHandle = _openForRewardVideoButton->onClick.Subscribe([this] { ShowRewardVideo(); });
  SetShown(_actionTimer, false);
  SetRewardButtonShown(false);
}

void MetaPanel::OnDestroy() {
  if (_closeMetaButton && _closeHandle) _closeMetaButton->onClick.Unsubscribe(_closeHandle);
  if (_openForRewardVideoButton && _videoHandle) _openForRewardVideoButton->onClick.Unsubscribe(_videoHandle);
}

void MetaPanel::OnEnable() {
  _metaController = engine::FindObjectOfType<MetaController>();
  _joystick = GetComponentInChildren<engine::ui::Joystick>(true);
  // The stick may sit outside this panel, so the whole scene is searched when no child has one.
  if (!_joystick) _joystick = engine::FindObjectOfType<engine::ui::Joystick>(true);
  SetShown(_tutorialMove, true);
  // Nothing of the last visit is still in reach.
  _metaPlace.Reset();
  SetShown(_actionTimer, false);
  SetRewardButtonShown(false);
}

void MetaPanel::OnDisable() {
  // Leaving the panel drops the pending purchase; the timer must not fire for a place no longer in
  // reach.
  engine::StopSequence(_timer);
  _metaPlace.Reset();
}

void MetaPanel::LateUpdate() {
  if (!_tutorialMove || !_tutorialMove->activeSelf() || !_joystick) return;
  const engine::Vec2 d = _joystick->Direction();
  // The dot product is the squared length, which saves a root. A stick pushed by 0.1 gives 0.01,
  // far above STILL, and hides the hint until the panel is enabled again.
  if (glm::dot(d, d) >= STILL) _tutorialMove->SetActive(false);
}

void MetaPanel::SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void MetaPanel::SetRewardButtonShown(bool shown) {
  if (_openForRewardVideoButton) _openForRewardVideoButton->gameObject()->SetActive(shown);
}

float MetaPanel::FillAmount() const { return _fillImage ? _fillImage->fillAmount() : 0.0f; }

// Both kinds of zone share this one timer. The action and place are stored before it starts
// because they are read when it ends, and a timer already running is stopped so that the latest
// zone wins.
void MetaPanel::StartTimer(Action action, MetaPlace* metaPlace) {
  _action = action;
  _metaPlace = metaPlace;
  SetShown(_actionTimer, true);
  engine::StopSequence(_timer);
  if (gameObject()->activeInHierarchy()) _timer = engine::StartSequence(*this, ActionTimer());
}

void MetaPanel::StopTimer(MetaPlace* metaPlace) {
  // Leaving one zone after entering the next (zones side by side) keeps the new one's timer.
  if (metaPlace != _metaPlace.get()) return;
  _metaPlace.Reset();
  SetShown(_actionTimer, false);
  engine::StopSequence(_timer);
  _timer = {};
}

void MetaPanel::OnBuyPlace(bool isOn, MetaPlace* metaPlace) {
  if (isOn) StartTimer(Action::BuyPlace, metaPlace);
  else StopTimer(metaPlace);
}

void MetaPanel::OnChest(bool isOn, MetaPlace* metaPlace) {
  if (isOn) StartTimer(Action::ShowReward, metaPlace);
  else StopTimer(metaPlace);
}

void MetaPanel::OnNoMoney(bool isOn, MetaPlace* metaPlace) {
  if (isOn) {
    _metaPlace = metaPlace;
  } else if (metaPlace == _metaPlace.get()) {
    _metaPlace.Reset();
  }
  SetRewardButtonShown(isOn);
}

engine::Task MetaPanel::ActionTimer() {
  // Falls back to 3 seconds, the controller's own default, when there is no controller.
  const float total = _metaController ? _metaController->TimeForAction() : 3.0f;
  float t = 0.0f;
  if (_fillImage) _fillImage->SetFillAmount(0.0f);
  while (t < total) {
    const float dt = engine::Time::deltaTime();
    // Each frame adds its share of the total: 0.5 seconds out of 2 fills a quarter of the ring.
    if (_fillImage) _fillImage->SetFillAmount(_fillImage->fillAmount() + dt / total);
    t += dt;
    co_await engine::NextFrame();
  }
  // Full whatever the frame rate: the sum of the steps can fall a hair short of 1.
  if (_fillImage) _fillImage->SetFillAmount(1.0f);
  // Cleared before the action runs, so IsTimerRunning is already false inside the calls below.
  _timer = {};
  if (_action == Action::BuyPlace) BuyPlace();
  else ShowReward();
}

void MetaPanel::BuyPlace() {
  // The place is passed on before the reset below clears it. If it was destroyed meanwhile this
  // passes null, which Buy logs and ignores.
  if (_metaController) _metaController->Buy(_metaPlace.get(), false);
  SetShown(_actionTimer, false);
  _metaPlace.Reset();
}

void MetaPanel::ShowReward() {
  // The callback holds a Ref instead of this, since the video may end after the panel is gone; it
  // then does nothing.
  engine::Ref<MetaPanel> self(this);
  meta_ads::ShowRewardedVideo([self] { if (self) self->AddBucks(); }, META_BONUS_CHEST);
}

void MetaPanel::AddBucks() {
  if (_metaController) _metaController->OnRewardBucks();
}

void MetaPanel::ShowRewardVideo() {
  SetRewardButtonShown(false);
  // The video buys the place it was asked for, even if the avatar has walked on meanwhile.
  _videoPlace = _metaPlace;
  engine::Ref<MetaPanel> self(this);
  meta_ads::ShowRewardedVideo([self] { if (self) self->BuyPlaceForReward(); }, OPEN_PLACE);
}

void MetaPanel::BuyPlaceForReward() {
  // Falls back to the place in reach when the remembered one no longer exists. If neither does,
  // Buy receives null and only logs a warning.
  MetaPlace* place = _videoPlace ? _videoPlace.get() : _metaPlace.get();
  if (_metaController) _metaController->Buy(place, true);
  SetShown(_actionTimer, false);
  _metaPlace.Reset();
  _videoPlace.Reset();
}

void MetaPanel::TurnOffTutorial() { SetShown(_tutorialMove, false); }

void MetaPanel::CloseMeta() {
  if (_metaController) {
    // Passes false for the close button; DoExit ignores the call if the door has already ended the
    // visit.
    _metaController->DoExit(false);
  } else if (auto* manager = GameManager::Instance()) {
    engine::Log::Warning("MetaPanel: no office controller; going back to the levels");
    manager->LoadGameScene();
  }
}

PLIMSETT_REGISTER_COMPONENT(MetaPanel)

}  // namespace game
