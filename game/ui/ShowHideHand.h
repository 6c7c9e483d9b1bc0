#pragma once
// Fades a 3D hand hint in and out through its material's "_Alpha"; A and S on a keyboard
// show and hide it.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tasks/Task.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class ShowHideHand : public engine::Component {
  PLIMSETT_COMPONENT(ShowHideHand)

 public:
  static constexpr float FADE_DURATION = 0.3f;  // seconds, scaled time

  void Show();
  void Hide();
  float Alpha() const { return _alpha; }

  void VisitFields(engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;

 private:
  engine::Task Fade(float direction);
  void SetAlpha(float alpha);

  engine::Ref<engine::MeshRenderer> _rend;  // "rend"
  engine::TaskHandle _fade;
  float _alpha = 0.0f;
};

}  // namespace game
