#pragma once
// Sits on every button that pays out through a rewarded video: the button can be pressed only
// while a video is ready; otherwise its video icon gives way to a spinning loading indicator.
// After a press it stays blocked for a second, so a second press cannot ask for a second
// video while the first one opens.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/data/Asset.h"
#include "engine/events/Event.h"
#include "engine/tasks/Task.h"

namespace engine {
class Animator;
}
namespace engine::ui {
class Button;
class Sprite;
}  // namespace engine::ui

namespace game {

class RewardedAdsAbilityControl : public engine::Component {
  PLIMSETT_COMPONENT(RewardedAdsAbilityControl)

 public:
  static constexpr float TIME_BLOCK = 1.0f;          // seconds, scaled time
  static constexpr float INDICATOR_SPEED = -55.0f;  // degrees per second about the view axis

  void OnClick();
  void RewardedVideoAvailabilityChanged(bool value);
  // Sets only the button's picture from the adapter's availability.
  void CheckedAds();
  bool IsBlocked() const;

  void VisitFields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void Apply(bool available, bool logChange = false);
  void ApplyButtonSprite(bool available, bool logChange);
  engine::Task Block();
  static bool AdapterAvailability();

  engine::Ref<engine::GameObject> _adsIcon;
  engine::Ref<engine::GameObject> _indicator;
  engine::Ref<engine::GameObject> _glossFX;
  engine::Ref<engine::Animator> _animationController;
  std::vector<engine::Ref<engine::GameObject>> _adsHide;  // shown while no video is ready
  std::vector<engine::Ref<engine::GameObject>> _adsShow;  // shown while one is
  engine::AssetRef<engine::ui::Sprite> _spriteHideBtn;
  engine::AssetRef<engine::ui::Sprite> _spriteShowBtn;
  engine::Vec3 _rotationEuler{0, 0, 0};  // degrees, the indicator's current rotation
  engine::Ref<engine::ui::Button> _button;
  engine::TaskHandle _corBloking;
  engine::EventHandle _clickHandle;
  bool _subscribed = false;
};

}  // namespace game
