#pragma once
// The floor zones of a place that is for sale. Standing in the buy view's zone starts the
// meta panel's purchase timer; standing in the no-money view's zone makes the panel offer
// the place for a rewarded video. Only the avatar's layer meets these zones.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Collider;
}

namespace game {

class MetaPlace;
class MetaPanel;

// What the two zones share: who is inside, and telling the panel when the zone goes away
// (the view is hidden) with the avatar still in it, which no exit event reports.
class MetaPlaceZone : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void OnDisable() override;

 protected:
  virtual void Tell(MetaPanel& panel, bool isOn, MetaPlace* place) = 0;
  MetaPlace* Place();
  MetaPanel* Panel();

 private:
  engine::Ref<MetaPlace> _place;
  engine::Ref<MetaPanel> _panel;
  std::vector<engine::ObjectId> _inside;
};

class MetaBuyPlaceTrigger : public MetaPlaceZone {
  PLIMSETT_COMPONENT(MetaBuyPlaceTrigger)

 public:
  void Awake() override;

 protected:
  void Tell(MetaPanel& panel, bool isOn, MetaPlace* place) override;
};

class MetaNoMoneyTrigger : public MetaPlaceZone {
  PLIMSETT_COMPONENT(MetaNoMoneyTrigger)

 protected:
  void Tell(MetaPanel& panel, bool isOn, MetaPlace* place) override;
};

}  // namespace game
