/*
 * Hands the point's one field, its reference to a paper stack, to a field visitor and registers
 * the component.
 */
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Fields.h"
#include "game/meta/PrinterSetPaperPoint.h"

#include "engine/data/RefField.h"
#include "game/meta/MetaPaperStack.h"

namespace game {

void PrinterSetPaperPoint::VisitFields(engine::FieldVisitor& v) { v("paperStack", _paperStack); }

PLIMSETT_REGISTER_COMPONENT(PrinterSetPaperPoint)

}  // namespace game
