/*
 * Sums a path's length from its corners and gives each status a fixed name.
 */
#include "engine/navigation/NavMeshPath.h"

namespace engine {

float NavMeshPath::length() const {
  float total = 0.0f;
  // Starting at 1 gives 0 for an empty path or a single corner.
  for (size_t i = 1; i < corners.size(); ++i) total += glm::length(corners[i] - corners[i - 1]);
  return total;
}

const char* NavMeshPathStatusName(NavMeshPathStatus status) {
  switch (status) {
    case NavMeshPathStatus::PathComplete: return "PathComplete";
    case NavMeshPathStatus::PathPartial: return "PathPartial";
    case NavMeshPathStatus::PathInvalid: return "PathInvalid";
  }
  return "PathInvalid";
}

}  // namespace engine
