#pragma once
// The tutorial's arrow over the first place to buy: tells the tutorial when that place is
// bought. It bobs to catch the eye.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class MetaPlace;
class MetaTutorial;

class MetaTutorialArrow : public engine::Component {
  PLIMSETT_COMPONENT(MetaTutorialArrow)

 public:
  void OnBuy();
  MetaPlace* Place() const { return _metaPlace.get(); }

  void Start() override;
  void OnDestroy() override;

 private:
  engine::Ref<MetaPlace> _metaPlace;
  engine::Ref<MetaTutorial> _tutorial;
  bool _subscribed = false;
};

}  // namespace game
