/*
 * Forwards the animator's "MovePaper" event to the PrinterPlace found among the printer's parents,
 * along with the spawn point; Awake looks up the place and registers the handler.
 */
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Fields.h"
#include "game/meta/Printer.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/data/RefField.h"
#include "game/meta/PrinterPlace.h"

namespace game {

void Printer::VisitFields(engine::FieldVisitor& v) { v("spawnPoint", _spawnPoint); }

void Printer::Awake() {
  _printerPlace = gameObject()->GetComponentInParent<PrinterPlace>(true);
  if (auto* animator = GetComponent<engine::Animator>())
    animator->RegisterEvent("MovePaper", this, [this](const engine::AnimationEvent&) { MovePaper(); });
}

void Printer::MovePaper() {
  // PrinterPlace::MovePaper ignores a null spawn point, so none is checked for here.
  if (_printerPlace) _printerPlace->MovePaper(_spawnPoint.get());
}

PLIMSETT_REGISTER_COMPONENT(Printer)

}  // namespace game
