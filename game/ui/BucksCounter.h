#pragma once
// The bucks balance at the top of the screen; the flying-bucks effect targets its icon.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/events/Event.h"

namespace engine::ui {
class Text;
}

namespace game {

class BucksCounter : public engine::Component {
  PLIMSETT_COMPONENT(BucksCounter)

 public:
  engine::Transform* CoinPosition() const { return _coinPosition.get(); }

  void VisitFields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;

 private:
  void Show(int value);

  engine::Ref<engine::ui::Text> _text;
  engine::Ref<engine::Transform> _coinPosition;
  engine::Vec3 _defaultLocalScale{1, 1, 1};  // kept like the coin counter's, not used
  engine::EventHandle _handle;
};

}  // namespace game
