/*
 * Links a place's purchase to the tutorial: Start looks up the same tutorial point that
 * MetaTutorial::ShowArrow uses and subscribes to its MetaPlace, and OnBuy passes the event on to
 * OnBuyPlace, which destroys the spawned arrow.
 */
#include "engine/data/ComponentRegistry.h"
#include "game/meta/MetaTutorialArrow.h"

#include "engine/core/GameObject.h"
#include "game/meta/MetaController.h"
#include "game/meta/MetaPlace.h"
#include "game/meta/MetaTutorial.h"

namespace game {

void MetaTutorialArrow::Start() {
  _tutorial = engine::FindObjectOfType<MetaTutorial>(true);
  auto* controller = engine::FindObjectOfType<MetaController>();
  engine::Transform* point = controller ? controller->GetTutorialPoint() : nullptr;
  _metaPlace = point ? point->gameObject()->GetComponent<MetaPlace>() : nullptr;
  if (MetaPlace* place = _metaPlace.get()) {
    place->OnBuy.Subscribe(this, &MetaTutorialArrow::OnBuy);
    _subscribed = true;
  }
}

void MetaTutorialArrow::OnDestroy() {
  // The place may be gone before the arrow, so its Ref is tested too.
  if (_subscribed && _metaPlace) _metaPlace->OnBuy.Unsubscribe(this, &MetaTutorialArrow::OnBuy);
  _subscribed = false;
}

void MetaTutorialArrow::OnBuy() {
  if (_tutorial) _tutorial->OnBuyPlace();
}

PLIMSETT_REGISTER_COMPONENT(MetaTutorialArrow)

}  // namespace game
