#pragma once
// The multiplier bar of the reward panels: an arrow swings over five labels (x2, x3, x5, x3,
// x2), the label under it is highlighted, and the player's claim stops it on a multiplier.
// Callers: Show, StartAction, then `co_await GetBonus(cts)`, which delivers 2, 3 or 5 after
// StopAndCheck and 1 after CancelAction; Bonus tells the multiplier under the arrow now.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tasks/Task.h"
#include "engine/tween/TweenHandle.h"

namespace engine::ui {
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace game {

class FinishBonusView : public engine::Component {
  PLIMSETT_COMPONENT(FinishBonusView)

 public:
  static constexpr int LABEL_SIZE = 65;
  static constexpr int ACTIVE_LABEL_SIZE = 72;  // 1.1 times the resting size
  static constexpr int CHOSEN_LABEL_SIZE = 85;
  static constexpr float SWING_DEGREES = 30.0f;

  int Bonus = 1;  // the multiplier under the arrow; kept after the arrow stops

  void Show();
  void StartAction();
  // Waits for the result of the current sweep (the result of a stop made before the wait
  // counts too). Ends in a cancellation when the view is disabled meanwhile.
  engine::TaskT<int> GetBonus(engine::CancellationSource cts);
  void StopAndCheck();
  void CancelAction();
  bool IsSweeping() const { return _arrowTween.IsActive(); }
  // The arrow's angle in [0, 360) degrees.
  float ArrowAngle() const;

  void VisitFields(engine::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  void Sweep(float target, float duration);
  void KillTweens();
  void Highlight(int index);

  float _moveSpeed = 1.0f;  // "moveSpeed": seconds of one full sweep
  engine::Ref<engine::ui::RectTransform> _arrow;
  std::vector<engine::Ref<engine::ui::Text>> _parts;  // the five labels, left to right
  engine::Color _color{1.0f, 0.82f, 0.25f, 1.0f};     // highlight of the label under the arrow

  engine::Tween _arrowTween;
  engine::Tween _textTween;
  bool _moveToRight = false;
  engine::Ref<engine::ui::CanvasGroup> _canvas;
  bool _isForceExit = false;
  engine::CompletionSource<int> _source;
  engine::CancellationSource _cts;
  int _index = 2;
  int _activeIndex = -1;
};

}  // namespace game
