/*
 * Implements the agent component as a thin front to the NavigationSystem, which owns the crowd
 * simulation. Most getters look up the agent's dtCrowdAgent afresh on each call and fall back to a
 * neutral answer when there is no system or no crowd slot. The system is a friend and works on the
 * private fields too. Mesh positions and transform positions differ by baseOffset in height, which
 * is added on the way out and subtracted in Warp.
 */
#include "engine/navigation/NavMeshAgent.h"

#include <recastnavigation/DetourCrowd.h>

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/FieldVisitor.h"
#include "engine/log/Log.h"
#include "engine/navigation/NavigationSystem.h"

namespace engine {

// Covers the public settings only; run-time state such as _stopped, _crowdIndex and the
// destination is left out.
void NavMeshAgent::VisitFields(FieldVisitor& v) {
  v("speed", speed);
  v("acceleration", acceleration);
  v("angularSpeed", angularSpeed);
  v("stoppingDistance", stoppingDistance);
  v("autoBraking", autoBraking);
  v("radius", radius);
  v("height", height);
  v("baseOffset", baseOffset);
  v("avoidance", avoidance);
  v("updatePosition", updatePosition);
  v("updateRotation", updateRotation);
}

void NavMeshAgent::OnEnable() {
  if (NavigationSystem* system = NavigationSystem::Instance()) system->Register(*this);
}

// Unregister runs while _crowdIndex still holds the slot, and only then is it set to -1. _stopped
// is not touched here.
void NavMeshAgent::OnDisable() {
  if (NavigationSystem* system = NavigationSystem::Instance()) system->Unregister(*this);
  _crowdIndex = -1;
  _hasDestination = false;
}

bool NavMeshAgent::SetDestination(const Vec3& target) {
  NavigationSystem* system = NavigationSystem::Instance();
  if (!system || _crowdIndex < 0) {
    // Code that calls this every frame would otherwise flood the log while the agent is off the
    // mesh.
    if (!_warnedOffMesh) {
      Log::Warning("{}: SetDestination needs an enabled agent standing on the navigation mesh", gameObject()->path());
      _warnedOffMesh = true;
    }
    return false;
  }
  return system->RequestDestination(*this, target);
}

// The stored destination lies on the mesh itself, whereas the fallback position includes
// baseOffset.
Vec3 NavMeshAgent::destination() const { return _hasDestination ? _destination : nextPosition(); }

// True in the three Detour states between a request and its result. A failed request is in none of
// them, so both this and hasPath() are then false.
bool NavMeshAgent::pathPending() const {
  NavigationSystem* system = NavigationSystem::Instance();
  const dtCrowdAgent* ag = system ? system->CrowdAgent(*this) : nullptr;
  if (!ag) return false;
  return ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
         ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

bool NavMeshAgent::hasPath() const {
  NavigationSystem* system = NavigationSystem::Instance();
  const dtCrowdAgent* ag = system ? system->CrowdAgent(*this) : nullptr;
  return ag && ag->targetState == DT_CROWDAGENT_TARGET_VALID && ag->corridor.getPathCount() > 0;
}

NavMeshPathStatus NavMeshAgent::pathStatus() const {
  NavigationSystem* system = NavigationSystem::Instance();
  const dtCrowdAgent* ag = system ? system->CrowdAgent(*this) : nullptr;
  if (!ag || ag->targetState != DT_CROWDAGENT_TARGET_VALID || ag->corridor.getPathCount() == 0)
    return NavMeshPathStatus::PathInvalid;
  // The path is also partial when its corridor ends on a polygon other than the target's, meaning
  // it stops short of the destination.
  const bool partial = ag->partial || ag->corridor.getLastPoly() != ag->targetRef;
  return partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
}

void NavMeshAgent::ResetPath() {
  if (NavigationSystem* system = NavigationSystem::Instance()) system->ResetPath(*this);
  _hasDestination = false;
}

float NavMeshAgent::remainingDistance() const {
  NavigationSystem* system = NavigationSystem::Instance();
  if (!system) return 0.0f;
  // The distance is computed on the first call after the flag was set and then reused, so repeated
  // calls do not walk the path again.
  if (_remainingDirty) {
    _remaining = system->ComputeRemaining(*this);
    _remainingDirty = false;
  }
  return _remaining;
}

Vec3 NavMeshAgent::nextPosition() const {
  NavigationSystem* system = NavigationSystem::Instance();
  const dtCrowdAgent* ag = system ? system->CrowdAgent(*this) : nullptr;
  if (!ag) return transform()->position();
  return Vec3(ag->npos[0], ag->npos[1] + baseOffset, ag->npos[2]);
}

Vec3 NavMeshAgent::velocity() const {
  NavigationSystem* system = NavigationSystem::Instance();
  const dtCrowdAgent* ag = system ? system->CrowdAgent(*this) : nullptr;
  return ag ? Vec3(ag->vel[0], ag->vel[1], ag->vel[2]) : Vec3(0.0f);
}

Vec3 NavMeshAgent::desiredVelocity() const {
  NavigationSystem* system = NavigationSystem::Instance();
  const dtCrowdAgent* ag = system ? system->CrowdAgent(*this) : nullptr;
  return ag ? Vec3(ag->dvel[0], ag->dvel[1], ag->dvel[2]) : Vec3(0.0f);
}

Vec3 NavMeshAgent::steeringTarget() const {
  NavigationSystem* system = NavigationSystem::Instance();
  const dtCrowdAgent* ag = system ? system->CrowdAgent(*this) : nullptr;
  // Without a usable corner the agent's own position is returned, so a direction computed from it
  // is zero rather than stale.
  if (!ag || ag->ncorners == 0 || ag->targetState != DT_CROWDAGENT_TARGET_VALID) return nextPosition();
  // cornerVerts is a flat array of x, y, z triples; the first three floats are the nearest corner.
  return Vec3(ag->cornerVerts[0], ag->cornerVerts[1] + baseOffset, ag->cornerVerts[2]);
}

bool NavMeshAgent::isOnNavMesh() const {
  NavigationSystem* system = NavigationSystem::Instance();
  const dtCrowdAgent* ag = system ? system->CrowdAgent(*this) : nullptr;
  // An agent crossing an off-mesh connection has its own state in Detour and still counts as on
  // the mesh here.
  return ag && ag->state != DT_CROWDAGENT_STATE_INVALID;
}

bool NavMeshAgent::Warp(const Vec3& position) {
  NavigationSystem* system = NavigationSystem::Instance();
  // Turns a transform position into a mesh position: with baseOffset 0.5, a y of 2.0 is looked up
  // at 1.5, and nextPosition() adds the 0.5 back.
  return system && system->Warp(*this, position - Vec3(0, baseOffset, 0), false);
}

std::vector<Vec3> NavMeshAgent::pathCorners() const {
  NavigationSystem* system = NavigationSystem::Instance();
  return system ? system->PathCorners(*this) : std::vector<Vec3>{};
}

PLIMSETT_REGISTER_COMPONENT(NavMeshAgent)

}  // namespace engine
