#pragma once
// The office camera: keeps its offset from the avatar, catching up smoothly.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace game {

class MetaCameraMove : public engine::Component {
  PLIMSETT_COMPONENT(MetaCameraMove)

 public:
  void VisitFields(engine::FieldVisitor& v) override;
  void Awake() override;
  void LateUpdate() override;

 private:
  float _moveSpeed = 5.0f;  // fraction of the gap closed per second (capped at all of it)
  engine::Ref<engine::Transform> _player;
  engine::Vec3 _offset{0, 0, 0};  // avatar position minus camera position
};

}  // namespace game
