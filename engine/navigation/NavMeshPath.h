#pragma once
// Results of navigation queries.

#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class NavMeshPathStatus {
  PathComplete,  // ends at the (mesh point nearest the) target
  PathPartial,   // the target cannot be reached; ends at the reachable point nearest to it
  PathInvalid,   // no path: an end is off the mesh, or there is no mesh
};

struct NavMeshPath {
  NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
  std::vector<Vec3> corners;  // start, turning points, end; world space, metres

  // Sum of the corner-to-corner segments, metres (0 without corners).
  float length() const;
  void Clear() {
    status = NavMeshPathStatus::PathInvalid;
    corners.clear();
  }
};

struct NavMeshHit {
  Vec3 position{0, 0, 0};  // the nearest point on the mesh
  float distance = 0.0f;   // metres from the query point
  bool hit = false;
};

const char* NavMeshPathStatusName(NavMeshPathStatus status);

}  // namespace engine
