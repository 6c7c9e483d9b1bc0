/*
 * Hands the obstacle's box to a FieldVisitor and registers the component under its type.
 */
#include "engine/navigation/NavMeshObstacle.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/data/FieldVisitor.h"

namespace engine {

void NavMeshObstacle::VisitFields(FieldVisitor& v) {
  v("size", size);
  v("center", center);
}

PLIMSETT_REGISTER_COMPONENT(NavMeshObstacle)

}  // namespace engine
