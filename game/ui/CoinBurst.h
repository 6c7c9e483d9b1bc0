#pragma once
// A burst of coins thrown up from this element that fall back and fade: the screen's answer
// to coins being granted. Its coins are made once, as children, from the picture `coinSprite`.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine::ui {
class Image;
}

namespace game {

class CoinBurst : public engine::Component {
  PLIMSETT_COMPONENT(CoinBurst)

 public:
  static constexpr float DURATION = 0.9f;  // seconds of scaled time

  void Play();
  bool IsPlaying() const;

  void VisitFields(engine::FieldVisitor& v) override;

 private:
  std::string coinSprite = "sprite:coin";
  int count = 10;
  float spread = 260.0f;  // canvas units the coins fly out
  float coinSize = 70.0f;  // canvas units
  std::vector<engine::Ref<engine::ui::Image>> _coins;
  double _endsAt = 0.0;  // scaled seconds
};

}  // namespace game
