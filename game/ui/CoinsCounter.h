#pragma once
// The coin balance at the top of the screen; the flying-coin effect targets its icon.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/events/Event.h"

namespace engine::ui {
class Text;
}

namespace game {

class CoinsCounter : public engine::Component {
  PLIMSETT_COMPONENT(CoinsCounter)

 public:
  engine::Transform* CoinPosition() const { return _coinPosition.get(); }

  void VisitFields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Show(int value);
  void ResetIconScale();

  engine::Ref<engine::ui::Text> _text;
  engine::Ref<engine::Transform> _coinPosition;
  engine::Vec3 _defaultLocalScale{1, 1, 1};
  engine::EventHandle _handle;
};

}  // namespace game
