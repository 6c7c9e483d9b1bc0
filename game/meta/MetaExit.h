#pragma once
// The building's way out: the avatar walking into it leaves the office. The tutorial closes
// it until the first place is bought.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Collider;
}

namespace game {

class MetaExit : public engine::Component {
  PLIMSETT_COMPONENT(MetaExit)

 public:
  void SwitchCollider(bool isOn);
  bool IsOpen() const;

  void Awake() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  engine::Ref<engine::Collider> _collider;
};

}  // namespace game
