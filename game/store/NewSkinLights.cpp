#include "game/store/NewSkinLights.h"

#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/RefField.h"

namespace game {

void NewSkinLights::VisitFields(engine::FieldVisitor& v) {
  v("shine", shine);
  v("lines", lines);
  v("rotateTime", rotateTime);
  v("scaleTime", scaleTime);
}

void NewSkinLights::OnEnable() {
  if (engine::Transform* t = lines.get())
    _rotation = engine::DOLocalRotate(t, {0, 0, 360}, rotateTime, engine::RotateMode::FastBeyond360)
                    .SetEase(engine::Ease::Linear)
                    .SetLoops(-1, engine::LoopType::Restart);
  PulseUp();
}

void NewSkinLights::OnDisable() {
  _rotation.Kill();
  _scale.Kill();
}

// The pulse is two tweens handing over to each other rather than one looping tween, so that a
// pulse started from an intermediate size still goes down to exactly 1.
void NewSkinLights::PulseUp() {
  if (engine::Transform* t = shine.get())
    _scale = engine::DOScale(t, engine::Vec3(PULSE_SCALE, PULSE_SCALE, 1), scaleTime * 0.5f).OnComplete([this] { PulseDown(); });
}

void NewSkinLights::PulseDown() {
  if (engine::Transform* t = shine.get())
    _scale = engine::DOScale(t, engine::Vec3(1, 1, 1), scaleTime * 0.5f).OnComplete([this] { PulseUp(); });
}

PLIMSETT_REGISTER_COMPONENT(NewSkinLights)

}  // namespace game
