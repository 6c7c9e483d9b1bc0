#pragma once
// Coins (or bucks) flying from where the effect is shown to a counter: when its object
// becomes active, a handful of pictures burst out around it and fly, one after the other,
// into the target; the target pops as they land. Pure decoration: it pays nothing.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/data/Asset.h"

namespace engine::ui {
class Image;
class RectTransform;
class Sprite;
}  // namespace engine::ui

namespace game {

class CurrencyFlight : public engine::Component {
  PLIMSETT_COMPONENT(CurrencyFlight)

 public:
  // Pictures still flying.
  int InFlight() const { return _inFlight; }

  void VisitFields(engine::FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Launch();

  engine::AssetRef<engine::ui::Sprite> _sprite;
  engine::Ref<engine::ui::RectTransform> _target;  // where the pictures land
  int _count = 8;
  float _size = 90.0f;       // canvas units
  float _burst = 150.0f;     // canvas units around the start
  // The last picture lands a little after the counting starts (one second after the show).
  float _burstSeconds = 0.3f;
  float _flightSeconds = 0.6f;
  float _stagger = 0.07f;    // seconds between two pictures leaving
  std::vector<engine::Ref<engine::ui::Image>> _pictures;
  int _inFlight = 0;
};

}  // namespace game
