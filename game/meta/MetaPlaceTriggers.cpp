/*
 * Both zones share one path: a collider entering or leaving updates _inside, then Tell passes the
 * place to the panel method the subclass chose. Place and panel are looked up on first use and
 * kept, and the search is repeated while it finds nothing.
 */
#include "engine/data/ComponentRegistry.h"
#include "game/meta/MetaPlaceTriggers.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/meta/MetaPanel.h"
#include "game/meta/MetaPlace.h"

namespace game {

MetaPlace* MetaPlaceZone::Place() {
  if (!_place) _place = gameObject()->GetComponentInParent<MetaPlace>(true);
  return _place.get();
}

MetaPanel* MetaPlaceZone::Panel() {
  if (!_panel) _panel = engine::FindObjectOfType<MetaPanel>(true);
  return _panel.get();
}

void MetaPlaceZone::OnTriggerEnter(engine::Collider& other) {
  // Each collider is listed once, so a repeated enter still needs just one exit.
  if (std::find(_inside.begin(), _inside.end(), other.id()) == _inside.end()) _inside.push_back(other.id());
  if (MetaPanel* panel = Panel()) Tell(*panel, true, Place());
}

void MetaPlaceZone::OnTriggerExit(engine::Collider& other) {
  auto it = std::find(_inside.begin(), _inside.end(), other.id());
  // An exit that arrives after OnDisable emptied the list stops here, so the panel is not told
  // twice.
  if (it == _inside.end()) return;
  _inside.erase(it);
  if (MetaPanel* panel = Panel()) Tell(*panel, false, Place());
}

void MetaPlaceZone::OnDisable() {
  // However many colliders were inside, the panel hears a single off.
  if (_inside.empty()) return;
  _inside.clear();
  if (MetaPanel* panel = Panel()) Tell(*panel, false, Place());
}

void MetaBuyPlaceTrigger::Awake() { Place(); }

void MetaBuyPlaceTrigger::Tell(MetaPanel& panel, bool isOn, MetaPlace* place) { panel.OnBuyPlace(isOn, place); }

void MetaNoMoneyTrigger::Tell(MetaPanel& panel, bool isOn, MetaPlace* place) { panel.OnNoMoney(isOn, place); }

PLIMSETT_REGISTER_COMPONENT(MetaBuyPlaceTrigger)
PLIMSETT_REGISTER_COMPONENT(MetaNoMoneyTrigger)

}  // namespace game
