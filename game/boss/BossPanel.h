#pragma once
// The boss's progress bar in the in-game panel: the accumulated damage, 0 to 1.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine::ui {
class Image;
}

namespace game {

class BossPanel : public engine::Component {
  PLIMSETT_COMPONENT(BossPanel)

 public:
  // A horizontally filled image: its fill amount is the bar's value.
  engine::Ref<engine::ui::Image> progressSlider;

  void OnBossHit(float value);
  float value() const;

  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  void SetValue(float value);
  bool _subscribed = false;
};

}  // namespace game
