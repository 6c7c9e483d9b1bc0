/*
 * Registers the two concrete mesh effects and visits the fields they share; the abstract base is
 * not registered.
 */
#include "engine/ui/MeshEffect.h"

#include "engine/data/ComponentRegistry.h"

namespace engine::ui {

PLIMSETT_REGISTER_COMPONENT(Shadow)
PLIMSETT_REGISTER_COMPONENT(Outline)

void MeshEffect::VisitFields(FieldVisitor& v) {
  v("effectColor", effectColor);
  v("effectDistance", effectDistance);
  v("useGraphicAlpha", useGraphicAlpha);
}

}  // namespace engine::ui
