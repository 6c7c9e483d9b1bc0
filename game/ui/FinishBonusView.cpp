/*
 * Swings an arrow over a row of multiplier labels and delivers the multiplier it is stopped on to
 * a waiting coroutine. StartAction begins the swing, Update turns the arrow's angle into Bonus and
 * a highlighted label, and StopAndCheck or CancelAction completes _source, which GetBonus awaits.
 * Stopping, cancelling and disabling all kill the arrow's tween, so a new StartAction is needed to
 * move it again.
 */
#include "game/ui/FinishBonusView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/RefField.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/core/GameManager.h"
#include "game/ui/MultiplierZones.h"

namespace game {

namespace {
constexpr float FADE_IN_SECONDS = 0.25f;
constexpr float BLINK_SECONDS = 0.1f;
}  // namespace

void FinishBonusView::VisitFields(engine::FieldVisitor& v) {
  v("moveSpeed", _moveSpeed);
  v("arrow", _arrow);
  v("parts", _parts);
  v("color", _color);
}

void FinishBonusView::Awake() { _canvas = GetComponent<engine::ui::CanvasGroup>(); }

void FinishBonusView::Show() {
  gameObject()->SetActive(true);
  if (auto* group = _canvas.get()) {
    group->alpha = 0.0f;
    engine::ui::DOFade(group, 1.0f, FADE_IN_SECONDS);
  }
  for (auto& part : _parts) {
    if (auto* text = part.get()) {
      text->SetFontSize(LABEL_SIZE);
      text->SetColor(engine::Color::White());
    }
  }
  // Forgets the last highlight, so the next Update marks the label under the arrow even if it is
  // the same one.
  _activeIndex = -1;
}

void FinishBonusView::StartAction() {
  KillTweens();
  _isForceExit = false;
  // A new sweep has a result of its own; a wait still pending on the old one gets it too.
  if (_source.isCompleted()) _source = engine::CompletionSource<int>();
  if (auto* arrow = _arrow.get()) arrow->SetLocalEulerAngles({0, 0, 0});
  _moveToRight = engine::Random::Range(0, 2) == 1;
  // The first sweep starts in the middle: half the distance in the same time.
  Sweep(_moveToRight ? SWING_DEGREES : -SWING_DEGREES, _moveSpeed);
}

void FinishBonusView::Sweep(float target, float duration) {
  engine::ui::RectTransform* arrow = _arrow.get();
  if (!arrow) return;
  // Each finished sweep starts the opposite one: from 0 to 30 degrees, then 30 to -30, then back,
  // until the tween is killed.
  _arrowTween = engine::DOLocalRotate(arrow, {0, 0, target}, duration)
                    .SetEase(engine::Ease::Linear)
                    .OnComplete([this, target] { Sweep(-target, _moveSpeed); });
}

float FinishBonusView::ArrowAngle() const {
  const engine::ui::RectTransform* arrow = _arrow.get();
  return arrow ? arrow->localEulerAngles().z : 0.0f;
}

void FinishBonusView::Update() {
  // Once the arrow stands still, the highlight and Bonus keep their last values.
  if (!_arrowTween.IsActive()) return;
  const MultiplierZone zone = ZoneAt(ArrowAngle());
  Bonus = zone.bonus;
  Highlight(zone.labelIndex);
}

void FinishBonusView::Highlight(int index) {
  // Update asks for this while the arrow moves; fonts and colours are touched when the label
  // changes.
  if (index == _activeIndex) return;
  if (_activeIndex >= 0 && _activeIndex < static_cast<int>(_parts.size())) {
    if (auto* old = _parts[static_cast<size_t>(_activeIndex)].get()) {
      old->SetFontSize(LABEL_SIZE);
      old->SetColor(engine::Color::White());
    }
  }
  _activeIndex = index;
  if (index >= 0 && index < static_cast<int>(_parts.size())) {
    if (auto* now = _parts[static_cast<size_t>(index)].get()) {
      now->SetFontSize(ACTIVE_LABEL_SIZE);
      now->SetColor(_color);
    }
  }
}

void FinishBonusView::KillTweens() {
  _arrowTween.Kill();
  _textTween.Kill();
  _arrowTween = {};
  _textTween = {};
}

// The arrow is frozen before its angle is read, and _index is set before the result because
// GetBonus needs it on resuming. At 350 degrees the result is 3, with label 3.
void FinishBonusView::StopAndCheck() {
  KillTweens();
  const MultiplierZone zone = ZoneAt(ArrowAngle());
  _index = zone.labelIndex;
  Bonus = zone.bonus;
  _source.SetResult(zone.bonus);
}

// Delivers 1, while Bonus keeps the multiplier last under the arrow. The flag is set before the
// result because GetBonus reads it on waking, to skip the vibration and the blink.
void FinishBonusView::CancelAction() {
  KillTweens();
  _isForceExit = true;
  _source.SetResult(1);
}

engine::TaskT<int> FinishBonusView::GetBonus(engine::CancellationSource cts) {
  _cts = cts;
  // A local copy keeps this wait on its own result, as StartAction may replace _source meanwhile.
  engine::CompletionSource<int> source = _source;
  const int value = co_await source;
  if (!_isForceExit) {
    if (GameManager* gm = GameManager::Instance()) gm->PlayVibration(VibrationPlace::UiMultiplierClick);
    if (_index >= 0 && _index < static_cast<int>(_parts.size())) {
      if (engine::ui::Text* label = _parts[static_cast<size_t>(_index)].get()) {
        const engine::Tween blink = engine::TweenInt(
            label, [label] { return label->fontSize(); }, [label](int size) { label->SetFontSize(size); },
            CHOSEN_LABEL_SIZE, BLINK_SECONDS);
        // The caller gets the value after the blink, once the chosen label has grown to its final
        // size.
        co_await blink;
      }
    }
  }
  co_return value;
}

void FinishBonusView::OnDisable() {
  // A caller still waiting ends in a cancellation; a later StartAction begins a new result.
  _source.SetCanceled();
  KillTweens();
}

PLIMSETT_REGISTER_COMPONENT(FinishBonusView)

}  // namespace game
