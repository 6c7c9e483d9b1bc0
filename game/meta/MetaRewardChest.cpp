/*
 * Showing the chest stores the place it belongs to and starts a timer that hides it again.
 * Colliders entering and leaving are counted in _inside, and the panel is told of each along with
 * that place, which is null for a chest shown at scene start.
 */
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Fields.h"
#include "game/meta/MetaRewardChest.h"

#include "engine/core/GameObject.h"
#include "game/meta/MetaAdvertising.h"
#include "game/meta/MetaController.h"
#include "game/meta/MetaPanel.h"
#include "game/meta/MetaPlace.h"

namespace game {

void MetaRewardChest::VisitFields(engine::FieldVisitor& v) { v("showOnStart", _showOnStart); }

void MetaRewardChest::Awake() { _metaController = engine::FindObjectOfType<MetaController>(true); }

void MetaRewardChest::Start() {
  Panel();
  if (!_showOnStart) return;
  // A chest that could not pay (no video to show) stays away for this visit.
  SetActive(meta_ads::IsRewardedVideoAvailable(), nullptr);
}

MetaPanel* MetaRewardChest::Panel() {
  if (!_metaPanel) _metaPanel = engine::FindObjectOfType<MetaPanel>(true);
  return _metaPanel.get();
}

void MetaRewardChest::SetActive(bool isOn, MetaPlace* metaPlace) {
  gameObject()->SetActive(isOn);
  _metaPlace = metaPlace;
  if (!isOn) return;
  // Without this the timer of an earlier showing would hide the chest too soon. Shown at 0 s and
  // again at 20 s with a hide time of 30 s, it goes at 50 s.
  engine::StopSequence(_timer);
  _timer = engine::StartSequence(*this, HideLater());
}

engine::Task MetaRewardChest::HideLater() {
  // Falls back to 30 seconds if the scene has no controller.
  co_await engine::Delay(_metaController ? _metaController->HideChestTime() : 30.0f);
  gameObject()->SetActive(false);
}

void MetaRewardChest::OnTriggerEnter(engine::Collider&) {
  ++_inside;
  if (MetaPanel* panel = Panel()) panel->OnChest(true, _metaPlace.get());
}

void MetaRewardChest::OnTriggerExit(engine::Collider&) {
  // OnDisable has already zeroed the count when a late exit arrives; returning keeps it from going
  // negative and the panel from a second off.
  if (_inside == 0) return;
  --_inside;
  if (MetaPanel* panel = Panel()) panel->OnChest(false, _metaPlace.get());
}

void MetaRewardChest::OnDisable() {
  // Hidden with the avatar inside: the panel's timer must not offer a chest that is gone.
  if (_inside == 0) return;
  _inside = 0;
  if (MetaPanel* panel = Panel()) panel->OnChest(false, _metaPlace.get());
}

PLIMSETT_REGISTER_COMPONENT(MetaRewardChest)

}  // namespace game
