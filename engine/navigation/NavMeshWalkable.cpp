/*
 * Hands the walkable box to a FieldVisitor and registers the component under its type.
 */
#include "engine/navigation/NavMeshWalkable.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/data/FieldVisitor.h"

namespace engine {

void NavMeshWalkable::VisitFields(FieldVisitor& v) {
  v("size", size);
  v("center", center);
}

PLIMSETT_REGISTER_COMPONENT(NavMeshWalkable)

}  // namespace engine
