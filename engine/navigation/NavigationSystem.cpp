#include "engine/navigation/NavigationSystem.h"

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBakeInput.h"
#include "engine/navigation/NavMeshBaker.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshFile.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

NavigationSystem* g_instance = nullptr;

constexpr int INITIAL_CROWD_CAPACITY = 64;
constexpr float MIN_CROWD_AGENT_RADIUS = 1.0f;  // metres; the crowd's neighbour grid cell
// A destination moved by up to this much slides the end of the current path (metres).
constexpr float SMALL_DESTINATION_MOVE = 1.0f;
// A transform further than this from where the agent last put it was moved by code (metres).
constexpr float MOVED_BY_CODE_TOLERANCE = 1e-3f;
constexpr int MAX_CORNERS = 256;
// Gap kept around an agent the crowd leaves out of an update while it stands still (metres).
constexpr float PARKED_CLEARANCE = 1.0f;
// The crowd straightens the path of one agent per update whose last straightening is at least
// this old (seconds, DetourCrowd's own threshold).
constexpr float TOPOLOGY_OPTIMIZATION_SECONDS = 0.5f;
// Built scenes kept waiting for activation; older ones were discarded (a refused load, the
// content validator building every scene).
constexpr size_t MAX_PENDING_BAKES = 4;
// Meshes kept for scenes built again unchanged (a few megabytes each at most).
constexpr size_t MAX_RECENT_BAKES = 3;

bool IsPlanning(unsigned char state) {
  return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

Vec3 ToVec3(const float* p) { return {p[0], p[1], p[2]}; }

std::string ObjectName(const NavMeshAgent& agent) {
  return agent.gameObject() ? agent.gameObject()->path() : std::string("<agent>");
}

}  // namespace

NavigationSystem::NavigationSystem() { g_instance = this; }

NavigationSystem::~NavigationSystem() {
  for (NavMeshAgent* agent : _agents) agent->_crowdIndex = -1;
  dtFreeCrowd(_crowd);
  _crowd = nullptr;
  for (auto& bake : _pending)
    if (bake.result.valid()) bake.result.wait();
  if (_lastBake.valid()) _lastBake.wait();
  if (g_instance == this) g_instance = nullptr;
}

NavigationSystem* NavigationSystem::Instance() { return g_instance; }

// ---- meshes ------------------------------------------------------------------------------

void NavigationSystem::OnSceneBuilt(Scene& scene) {
  std::vector<DataError> errors;
  NavMeshBakeInput input = NavMeshBakeInput::FromScene(scene, &errors);
  if (!errors.empty()) Log::Error("navigation settings refused, defaults used:\n{}", JoinErrors(errors));

  std::erase_if(_pending, [&](const PendingBake& b) { return b.scene == &scene; });
  PendingBake bake{&scene, scene.name(), scene.path(), scene.buildIndex(), {}};
  if (input.walkables.empty()) {
    std::promise<BakeResult> none;
    none.set_value(BakeResult{});
    bake.result = none.get_future().share();
  } else if (auto same = std::find_if(_recentBakes.begin(), _recentBakes.end(),
                                      [&](const RecentBake& r) { return r.input == input; });
             same != _recentBakes.end()) {
    // Baking is deterministic and the mesh is never changed once made: share it.
    bake.result = same->result;
    std::rotate(same, same + 1, _recentBakes.end());
  } else if (auto baked = TakeBakedFile(scene, input)) {
    std::promise<BakeResult> loaded;
    loaded.set_value(BakeResult{std::move(baked), {}});
    bake.result = loaded.get_future().share();
    RememberBake(std::move(input), bake.result);
  } else {
    ++_bakesStarted;
    // One bake at a time: each waits for the one before it.
    bake.result = std::async(std::launch::async,
                             [previous = _lastBake, input]() mutable {
                               if (previous.valid()) previous.wait();
                               previous = {};  // do not keep the older mesh alive
                               BakeResult result;
                               result.mesh = NavMeshBaker::Bake(input, result.error);
                               return result;
                             })
                       .share();
    _lastBake = bake.result;
    RememberBake(std::move(input), bake.result);
  }
  _pending.push_back(std::move(bake));
  while (_pending.size() > MAX_PENDING_BAKES) _pending.erase(_pending.begin());
}

std::shared_ptr<NavMeshData> NavigationSystem::TakeBakedFile(const Scene& scene, const NavMeshBakeInput& input) {
  // Read on this thread: a file of a few hundred kilobytes checks and loads in well under a
  // millisecond, far less than building the scene that asked for it.
  NavMeshFile::ReadResult file = NavMeshFile::ReadForScene(scene.path(), input);
  if (file.status == NavMeshFile::Status::Loaded) return std::move(file.mesh);
  const std::string path = NavMeshFile::PathForScene(scene.path());
  if (path.empty() || !_reportedFiles.insert(path).second) return nullptr;
  switch (file.status) {
    case NavMeshFile::Status::Missing:
      Log::Info("{}: no baked navigation mesh ({}); baking it", scene.path(), path);
      break;
    case NavMeshFile::Status::Stale:
      Log::Warning("{}: {} is stale ({}); baking the mesh instead (run plimsett-navbake)", scene.path(), path,
                   file.message);
      break;
    case NavMeshFile::Status::Refused:
      Log::Error("{}: {} refused: {}; baking the mesh instead", scene.path(), path, file.message);
      break;
    case NavMeshFile::Status::Loaded: break;
  }
  return nullptr;
}

void NavigationSystem::RememberBake(NavMeshBakeInput input, std::shared_future<BakeResult> result) {
  _recentBakes.push_back(RecentBake{std::move(input), std::move(result)});
  if (_recentBakes.size() > MAX_RECENT_BAKES) _recentBakes.erase(_recentBakes.begin());
}

bool NavigationSystem::Matches(const PendingBake& bake, const Scene& scene) const {
  return bake.scene == &scene && bake.name == scene.name() && bake.path == scene.path() &&
         bake.buildIndex == scene.buildIndex();
}

void NavigationSystem::Install(PendingBake& bake) {
  BakeResult result;
  try {
    result = bake.result.get();
  } catch (const std::exception& e) {
    result.error = e.what();
  }
  if (!result.error.empty())
    Log::Error("{}: navigation mesh not built: {}", bake.path.empty() ? bake.name : bake.path, result.error);
  SetNavMesh(result.mesh, bake.scene);
}

bool NavigationSystem::TakePendingBake(const Scene* scene) {
  if (!scene) return false;
  for (size_t i = 0; i < _pending.size(); ++i) {
    if (!Matches(_pending[i], *scene)) continue;
    PendingBake bake = std::move(_pending[i]);
    // Loads activate in the order they were built: anything older was discarded.
    _pending.erase(_pending.begin(), _pending.begin() + static_cast<long>(i) + 1);
    Install(bake);
    return true;
  }
  return false;
}

void NavigationSystem::OnSceneActivated(Scene& scene) {
  if (_meshScene == &scene) {
    std::erase_if(_pending, [&](const PendingBake& b) { return b.scene == &scene; });
    return;  // taken over when the scene's first agent woke
  }
  if (TakePendingBake(&scene)) return;
  // A scene activated without being built by the scene manager: bake it now.
  std::vector<DataError> errors;
  const NavMeshBakeInput input = NavMeshBakeInput::FromScene(scene, &errors);
  if (!errors.empty()) Log::Error("navigation settings refused, defaults used:\n{}", JoinErrors(errors));
  std::string error;
  ++_bakesStarted;
  auto mesh = NavMeshBaker::Bake(input, error);
  if (!error.empty()) Log::Error("{}: navigation mesh not built: {}", scene.name(), error);
  SetNavMesh(std::move(mesh), &scene);
}

void NavigationSystem::OnSceneUnloading(Scene& scene) {
  if (_meshScene == &scene) SetNavMesh(nullptr, nullptr);
}

bool NavigationSystem::isBakeDone(const Scene& scene) const {
  for (const auto& bake : _pending)
    if (Matches(bake, scene)) return bake.result.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  return true;
}

int NavigationSystem::bakesInProgress() const {
  int running = 0;
  for (const auto& bake : _pending)
    running += bake.result.wait_for(std::chrono::seconds(0)) == std::future_status::ready ? 0 : 1;
  return running;
}

bool NavigationSystem::BakeActiveScene() {
  Scene* scene = World::Get().activeScene();
  if (!scene) {
    Log::Error("navigation: no active scene to bake");
    SetNavMesh(nullptr, nullptr);
    return false;
  }
  std::vector<DataError> errors;
  const NavMeshBakeInput input = NavMeshBakeInput::FromScene(*scene, &errors);
  if (!errors.empty()) Log::Error("navigation settings refused, defaults used:\n{}", JoinErrors(errors));
  std::string error;
  ++_bakesStarted;
  auto mesh = NavMeshBaker::Bake(input, error);
  if (!mesh) {
    Log::Error("scene '{}': navigation mesh not built: {}", scene->name(),
               error.empty() ? std::string("no enabled NavMeshWalkable in the scene") : error);
  }
  SetNavMesh(std::move(mesh), scene);
  return _mesh != nullptr;
}

void NavigationSystem::SetNavMesh(std::shared_ptr<NavMeshData> mesh, Scene* owner) {
  // The crowd points into the old mesh: it goes first.
  for (NavMeshAgent* agent : _agents) agent->_crowdIndex = -1;
  dtFreeCrowd(_crowd);
  _crowd = nullptr;
  _mesh = std::move(mesh);
  _meshScene = owner;
  _lastSnap = SnappedPoint{};
  if (_mesh) RebuildCrowd(INITIAL_CROWD_CAPACITY);
}

// ---- crowd -------------------------------------------------------------------------------

void NavigationSystem::RebuildCrowd(int minCapacity) {
  for (NavMeshAgent* agent : _agents) agent->_crowdIndex = -1;
  dtFreeCrowd(_crowd);
  _crowd = nullptr;
  if (!_mesh) return;
  int capacity = std::max(minCapacity, INITIAL_CROWD_CAPACITY);
  while (capacity < static_cast<int>(_agents.size())) capacity *= 2;
  float maxRadius = MIN_CROWD_AGENT_RADIUS;
  for (const NavMeshAgent* agent : _agents) maxRadius = std::max(maxRadius, agent->radius);
  _crowd = dtAllocCrowd();
  if (!_crowd || !_crowd->init(capacity, maxRadius, _mesh->detourMesh())) {
    Log::Error("navigation: the crowd of {} agents could not be set up", capacity);
    dtFreeCrowd(_crowd);
    _crowd = nullptr;
    return;
  }
  _crowdCapacity = capacity;
  _crowdMaxRadius = maxRadius;
  // Avoidance sampling as dense as a phone can afford for a few dozen agents.
  dtObstacleAvoidanceParams avoid = *_crowd->getObstacleAvoidanceParams(0);
  avoid.velBias = 0.5f;
  avoid.adaptiveDivs = 7;
  avoid.adaptiveRings = 2;
  avoid.adaptiveDepth = 3;
  _crowd->setObstacleAvoidanceParams(0, &avoid);
  PlaceAll();
}

void NavigationSystem::PlaceAll() {
  for (size_t i = 0; i < _agents.size(); ++i) {
    NavMeshAgent* agent = _agents[i];
    if (agent->_crowdIndex >= 0) continue;  // placed by a nested rebuild
    Place(*agent, agent->transform()->position() - Vec3(0, agent->baseOffset, 0));
  }
}

namespace {
dtCrowdAgentParams MakeParams(const NavMeshAgent& agent) {
  dtCrowdAgentParams p;
  std::memset(&p, 0, sizeof(p));
  p.radius = std::max(0.01f, agent.radius);
  p.height = std::max(0.01f, agent.height);
  p.maxAcceleration = std::max(0.0f, agent.acceleration);
  p.maxSpeed = std::max(0.0f, agent.speed);
  p.collisionQueryRange = p.radius * 12.0f;
  p.pathOptimizationRange = p.radius * 30.0f;
  p.separationWeight = 2.0f;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
  if (agent.avoidance) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  p.obstacleAvoidanceType = 0;
  p.queryFilterType = 0;
  return p;
}
}  // namespace

bool NavigationSystem::Place(NavMeshAgent& agent, const Vec3& position) {
  agent._lastWrittenPosition = agent.transform()->position();
  if (!_mesh || !_crowd) return false;
  dtPolyRef ref = 0;
  Vec3 snapped;
  if (!_mesh->FindNearest(position, _mesh->snapHalfExtents(), ref, snapped)) {
    if (!agent._warnedOffMesh) {
      Log::Warning("{}: no navigation mesh near ({:.2f}, {:.2f}, {:.2f}); the agent waits off the mesh",
                   ObjectName(agent), position.x, position.y, position.z);
      agent._warnedOffMesh = true;
    }
    return false;
  }
  if (agent.radius > _crowdMaxRadius) {
    RebuildCrowd(_crowdCapacity);
    return agent._crowdIndex >= 0;
  }
  const dtCrowdAgentParams params = MakeParams(agent);
  const int index = _crowd->addAgent(&snapped.x, &params);
  if (index < 0) {
    RebuildCrowd(_crowdCapacity * 2);
    return agent._crowdIndex >= 0;
  }
  agent._crowdIndex = index;
  agent._stillUnchanged = false;
  agent._warnedOffMesh = false;
  agent._remainingDirty = true;
  if (agent.updatePosition) {
    const Vec3 placed = snapped + Vec3(0, agent.baseOffset, 0);
    agent.transform()->SetPosition(placed);
    agent._lastWrittenPosition = placed;
  }
  if (agent._hasDestination && !RequestDestination(agent, agent._destination)) agent._hasDestination = false;
  return true;
}

void NavigationSystem::RemoveFromCrowd(NavMeshAgent& agent) {
  if (_crowd && agent._crowdIndex >= 0) _crowd->removeAgent(agent._crowdIndex);
  agent._crowdIndex = -1;
  agent._stillUnchanged = false;
  agent._remainingDirty = true;
}

void NavigationSystem::Register(NavMeshAgent& agent) {
  if (std::find(_agents.begin(), _agents.end(), &agent) != _agents.end()) return;
  _agents.push_back(&agent);
  agent._warnedOffMesh = false;
  agent._hasDestination = false;
  // The scene being activated wakes its agents before it is announced: take its mesh now.
  if (_meshScene != agent.gameObject()->scene()) TakePendingBake(agent.gameObject()->scene());
  if (agent._crowdIndex < 0) Place(agent, agent.transform()->position() - Vec3(0, agent.baseOffset, 0));
}

void NavigationSystem::Unregister(NavMeshAgent& agent) {
  RemoveFromCrowd(agent);
  agent._hasDestination = false;
  std::erase(_agents, &agent);
}

const dtCrowdAgent* NavigationSystem::CrowdAgent(const NavMeshAgent& agent) const {
  if (!_crowd || agent._crowdIndex < 0) return nullptr;
  const dtCrowdAgent* ag = _crowd->getAgent(agent._crowdIndex);
  return ag && ag->active ? ag : nullptr;
}

bool NavigationSystem::RequestDestination(NavMeshAgent& agent, const Vec3& target) {
  if (!_mesh || !_crowd || agent._crowdIndex < 0) return false;
  dtPolyRef ref = 0;
  Vec3 snapped;
  if (_lastSnap.valid && _lastSnap.target == target) {
    // A pack chasing the player asks for the same point one after the other.
    ref = static_cast<dtPolyRef>(_lastSnap.ref);
    snapped = _lastSnap.nearest;
  } else {
    if (!_mesh->FindNearest(target, _mesh->snapHalfExtents(), ref, snapped)) return false;
    _lastSnap = SnappedPoint{true, target, snapped, ref};
  }
  dtCrowdAgent* ag = _crowd->getEditableAgent(agent._crowdIndex);
  if (!ag || !ag->active) return false;
  agent._destination = snapped;
  agent._hasDestination = true;
  agent._remainingDirty = true;

  if (ag->targetState == DT_CROWDAGENT_TARGET_VALID && !ag->partial && ag->corridor.getPathCount() > 0 &&
      dtVdistSqr(ag->targetPos, &snapped.x) <= SMALL_DESTINATION_MOVE * SMALL_DESTINATION_MOVE) {
    if (dtVdistSqr(ag->targetPos, &snapped.x) < 1e-10f) return true;
    ag->corridor.moveTargetPosition(&snapped.x, _mesh->detourQuery(), &_mesh->filter());
    if (ag->corridor.getLastPoly() == ref && dtVdist2DSqr(ag->corridor.getTarget(), &snapped.x) < 1e-6f) {
      ag->targetRef = ref;
      dtVcopy(ag->targetPos, &snapped.x);
      return true;
    }
  }
  if (ag->targetState == DT_CROWDAGENT_TARGET_VALID && ag->partial && ag->targetRef == ref &&
      ag->corridor.getPathCount() > 0 &&
      dtVdistSqr(ag->targetPos, &snapped.x) <= SMALL_DESTINATION_MOVE * SMALL_DESTINATION_MOVE) {
    // Out of reach (on another floor, say) and still on the same polygon: a new plan would
    // search all of the mesh the agent can reach, every frame, to end where the path ends now,
    // at the point of its last polygon nearest the destination. That point follows the
    // destination here; the crowd plans a partial path again by itself every second.
    float nearest[3];
    if (dtStatusSucceed(
            _mesh->detourQuery()->closestPointOnPoly(ag->corridor.getLastPoly(), &snapped.x, nearest, nullptr))) {
      const int count = ag->corridor.getPathCount();
      _pathScratch.assign(ag->corridor.getPath(), ag->corridor.getPath() + count);
      ag->corridor.setCorridor(nearest, _pathScratch.data(), count);
      dtVcopy(ag->targetPos, &snapped.x);
      return true;
    }
  }
  if (IsPlanning(ag->targetState) && ag->targetRef == ref) {
    dtVcopy(ag->targetPos, &snapped.x);  // the planner reads the target when it finishes
    return true;
  }
  return _crowd->requestMoveTarget(agent._crowdIndex, ref, &snapped.x);
}

void NavigationSystem::ResetPath(NavMeshAgent& agent) {
  agent._hasDestination = false;
  agent._remainingDirty = true;
  if (_crowd && agent._crowdIndex >= 0) _crowd->resetMoveTarget(agent._crowdIndex);
}

bool NavigationSystem::Warp(NavMeshAgent& agent, const Vec3& position, bool keepDestination) {
  if (!_mesh || !_crowd || std::find(_agents.begin(), _agents.end(), &agent) == _agents.end()) return false;
  dtPolyRef ref = 0;
  Vec3 snapped;
  if (!_mesh->FindNearest(position, _mesh->snapHalfExtents(), ref, snapped)) return false;
  RemoveFromCrowd(agent);
  if (!keepDestination) agent._hasDestination = false;
  return Place(agent, snapped);
}

std::vector<Vec3> NavigationSystem::PathCorners(const NavMeshAgent& agent) const {
  std::vector<Vec3> corners;
  const dtCrowdAgent* ag = CrowdAgent(agent);
  if (!ag || ag->corridor.getPathCount() == 0) return corners;
  if (ag->targetState != DT_CROWDAGENT_TARGET_VALID && !IsPlanning(ag->targetState)) return corners;
  float verts[MAX_CORNERS * 3];
  int count = 0;
  const dtStatus status =
      _mesh->detourQuery()->findStraightPath(ag->corridor.getPos(), ag->corridor.getTarget(), ag->corridor.getPath(),
                                             ag->corridor.getPathCount(), verts, nullptr, nullptr, &count, MAX_CORNERS);
  if (dtStatusFailed(status)) return corners;
  corners.reserve(static_cast<size_t>(count) + 1);
  corners.push_back(ToVec3(ag->corridor.getPos()));
  for (int i = 0; i < count; ++i) {
    const Vec3 c = ToVec3(&verts[i * 3]);
    if (glm::length(c - corners.back()) > 1e-5f) corners.push_back(c);
  }
  return corners;
}

float NavigationSystem::ComputeRemaining(const NavMeshAgent& agent) const {
  const dtCrowdAgent* ag = CrowdAgent(agent);
  if (!ag) return 0.0f;
  if (IsPlanning(ag->targetState)) return std::numeric_limits<float>::infinity();
  if (ag->targetState != DT_CROWDAGENT_TARGET_VALID || ag->corridor.getPathCount() == 0) return 0.0f;
  float verts[MAX_CORNERS * 3];
  int count = 0;
  if (dtStatusFailed(_mesh->detourQuery()->findStraightPath(ag->corridor.getPos(), ag->corridor.getTarget(),
                                                            ag->corridor.getPath(), ag->corridor.getPathCount(), verts,
                                                            nullptr, nullptr, &count, MAX_CORNERS)))
    return 0.0f;
  float total = 0.0f;
  Vec3 previous = ToVec3(ag->corridor.getPos());
  for (int i = 0; i < count; ++i) {
    const Vec3 c = ToVec3(&verts[i * 3]);
    total += glm::length(c - previous);
    previous = c;
  }
  return total;
}

// ---- per frame ---------------------------------------------------------------------------

void NavigationSystem::ApplyParameters(NavMeshAgent& agent) {
  const dtCrowdAgent* ag = CrowdAgent(agent);
  if (!ag) return;
  dtCrowdAgentParams params = MakeParams(agent);
  bool still = agent._stopped;
  if (!still && ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
    // The next few corners (from the last update) often show that the end is beyond braking
    // reach; the whole path is walked only when it may matter.
    const float stop = std::max(0.0f, agent.stoppingDistance);
    const float brakingReach =
        stop + params.maxSpeed * params.maxSpeed / (2.0f * std::max(params.maxAcceleration, 0.01f)) + 0.5f;
    float known = 0.0f;
    Vec3 from = ToVec3(ag->npos);
    for (int i = 0; i < ag->ncorners; ++i) {
      const Vec3 c = ToVec3(&ag->cornerVerts[i * 3]);
      known += glm::length(c - from);
      from = c;
    }
    const bool endInSight = ag->ncorners > 0 && (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END);
    float remaining = known;
    if (!endInSight && known <= brakingReach) remaining = ComputeRemaining(agent);
    if (!endInSight && known > brakingReach) remaining = brakingReach + 1.0f;  // far enough
    const float left = remaining - stop;
    if (agent.stoppingDistance > 0.0f && left <= 0.0f) {
      still = true;
    } else if (agent.autoBraking) {
      // The speed from which the agent can still stop within `left` metres.
      params.maxSpeed = std::min(params.maxSpeed, std::sqrt(2.0f * params.maxAcceleration * std::max(0.0f, left)));
    }
  }
  // Standing with nowhere to go and no speed to reach (an idle enemy): avoidance samples
  // velocities of at most that speed, so it could only pick zero. Skipped, at no change.
  const bool idle = ag->targetState == DT_CROWDAGENT_TARGET_NONE && ag->desiredSpeed == 0.0f && ag->dvel[0] == 0.0f &&
                    ag->dvel[1] == 0.0f && ag->dvel[2] == 0.0f;
  if (still) params.maxSpeed = 0.0f;
  if (still || idle) params.updateFlags &= static_cast<unsigned char>(~DT_CROWD_OBSTACLE_AVOIDANCE);
  _crowd->updateAgentParameters(agent._crowdIndex, &params);
}

void NavigationSystem::WriteBack(NavMeshAgent& agent, float dt) {
  const dtCrowdAgent* ag = CrowdAgent(agent);
  if (!ag) return;
  agent._remainingDirty = true;
  Transform* t = agent.transform();
  // Both worked out from the pose before the move (turning does not depend on where the
  // agent stands), then written as one change of the agent's whole hierarchy.
  bool move = false;
  Vec3 p(0.0f);
  if (agent.updatePosition) {
    p = ToVec3(ag->npos) + Vec3(0, agent.baseOffset, 0);
    move = p != t->position();
    agent._lastWrittenPosition = p;
  }
  bool turn = false;
  Quat next(1, 0, 0, 0);
  if (agent.updateRotation) {
    const Vec3 heading(ag->vel[0], 0.0f, ag->vel[2]);
    if (glm::dot(heading, heading) > 1e-4f) {
      const Quat current = t->rotation();
      next = RotateTowards(current, LookRotation(heading), std::max(0.0f, agent.angularSpeed) * dt);
      turn = QuatAngle(current, next) > 1e-4f;
    }
  }
  if (move && turn) {
    t->SetPositionAndRotation(p, next);
  } else if (move) {
    t->SetPosition(p);
  } else if (turn) {
    t->SetRotation(next);
  }
}

void NavigationSystem::OnAnimate() {
  if (!_crowd) return;
  // Transforms moved by code since the last frame: the agent follows them onto the mesh.
  for (size_t i = 0; i < _agents.size(); ++i) {
    NavMeshAgent& agent = *_agents[i];
    if (!agent.updatePosition) continue;
    const Vec3 position = agent.transform()->position();
    if (glm::length(position - agent._lastWrittenPosition) <= MOVED_BY_CODE_TOLERANCE) continue;
    RemoveFromCrowd(agent);
    Place(agent, position - Vec3(0, agent.baseOffset, 0));
  }
  if (!_crowd) return;
  const float dt = Time::deltaTime();
  if (dt <= 0.0f) return;
  for (NavMeshAgent* agent : _agents) ApplyParameters(*agent);
  ParkStillAgents(dt);
  _crowd->update(dt, nullptr);
  for (dtCrowdAgent* ag : _parked) ag->state = DT_CROWDAGENT_STATE_WALKING;
  _parked.clear();
  RecordStillAgents();
  for (NavMeshAgent* agent : _agents) WriteBack(*agent, dt);
}

namespace {
// Standing with nowhere to go, at rest since the last update: an update leaves it where it is.
bool AtRest(const dtCrowdAgent& ag) {
  for (int i = 0; i < 3; ++i)
    if (ag.vel[i] != 0.0f || ag.dvel[i] != 0.0f || ag.nvel[i] != 0.0f) return false;
  return ag.state == DT_CROWDAGENT_STATE_WALKING && ag.targetState == DT_CROWDAGENT_TARGET_NONE && ag.desiredSpeed == 0.0f;
}

// Stopped (no speed to reach, no avoidance) at rest on a complete path: an update walks the
// path's corners and corridor again to stay where it is.
bool StoppedOnPath(const dtCrowdAgent& ag) {
  for (int i = 0; i < 3; ++i)
    if (ag.vel[i] != 0.0f) return false;
  return ag.state == DT_CROWDAGENT_STATE_WALKING && ag.targetState == DT_CROWDAGENT_TARGET_VALID &&
         ag.params.maxSpeed == 0.0f && !(ag.params.updateFlags & DT_CROWD_OBSTACLE_AVOIDANCE) && !ag.partial &&
         ag.corridor.getPathCount() > 0 && ag.corridor.getLastPoly() == ag.targetRef &&
         !(ag.ncorners > 0 && (ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_OFFMESH_CONNECTION));
}

void Put(std::vector<uint32_t>& out, const float* values, int count) {
  for (int i = 0; i < count; ++i) {
    uint32_t bits;
    std::memcpy(&bits, &values[i], sizeof(bits));
    out.push_back(bits);
  }
}

// The bits of everything an update reads of an agent stopped on its path besides the other
// agents, and everything it may write but the two timers it only counts up.
void StoppedState(const dtCrowdAgent& ag, std::vector<uint32_t>& out) {
  out.clear();
  out.push_back(ag.state);
  out.push_back(ag.partial ? 1u : 0u);
  Put(out, &ag.desiredSpeed, 1);
  Put(out, ag.npos, 3);
  Put(out, ag.dvel, 3);
  Put(out, ag.nvel, 3);
  Put(out, ag.vel, 3);
  const dtCrowdAgentParams& p = ag.params;
  Put(out, &p.radius, 1);
  Put(out, &p.height, 1);
  Put(out, &p.maxAcceleration, 1);
  Put(out, &p.maxSpeed, 1);
  Put(out, &p.collisionQueryRange, 1);
  Put(out, &p.pathOptimizationRange, 1);
  Put(out, &p.separationWeight, 1);
  out.push_back(p.updateFlags | (static_cast<uint32_t>(p.obstacleAvoidanceType) << 8) |
                (static_cast<uint32_t>(p.queryFilterType) << 16));
  out.push_back(static_cast<uint32_t>(ag.ncorners));
  Put(out, ag.cornerVerts, ag.ncorners * 3);
  for (int i = 0; i < ag.ncorners; ++i) {
    out.push_back(ag.cornerFlags[i]);
    out.push_back(static_cast<uint32_t>(ag.cornerPolys[i]));
  }
  out.push_back(ag.targetState);
  out.push_back(static_cast<uint32_t>(ag.targetRef));
  Put(out, ag.targetPos, 3);
  out.push_back(ag.targetPathqRef);
  out.push_back(ag.targetReplan ? 1u : 0u);
  Put(out, ag.corridor.getPos(), 3);
  Put(out, ag.corridor.getTarget(), 3);
  out.push_back(static_cast<uint32_t>(ag.corridor.getPathCount()));
  for (int i = 0; i < ag.corridor.getPathCount(); ++i) out.push_back(static_cast<uint32_t>(ag.corridor.getPath()[i]));
  Put(out, ag.boundary.getCenter(), 3);
  out.push_back(static_cast<uint32_t>(ag.boundary.getSegmentCount()));
  for (int i = 0; i < ag.boundary.getSegmentCount(); ++i) Put(out, ag.boundary.getSegment(i), 6);
}
}  // namespace

void NavigationSystem::ParkStillAgents(float dt) {
  // An idle enemy costs the crowd a walk along the mesh, a boundary check and a neighbour
  // search every frame, only to stay where it is. The one thing that could move it is another
  // agent overlapping it (the crowd pushes overlapping agents apart); with every other agent
  // further than that could take in one update, the crowd skips it for this update (as off
  // the mesh, which it leaves alone) and it comes out the same. Others still see it.
  //
  // An agent stopped on its path (the character facing a pack, an enemy at its stopping
  // distance) is skipped the same way once an update left all of it as it was and nothing has
  // changed it since: the same update would again. The crowd's neighbours only reach it through
  // separation, which its zero speed scales away, and pushes, which the gap rules out. Its two
  // timers are counted as the update would, and it takes part whenever the crowd would
  // straighten its path.
  _crowdScratch.clear();
  for (const NavMeshAgent* agent : _agents)
    if (agent->_crowdIndex >= 0)
      if (dtCrowdAgent* ag = _crowd->getEditableAgent(agent->_crowdIndex); ag && ag->active) _crowdScratch.push_back(ag);
  auto alone = [&](const dtCrowdAgent* ag) {
    for (const dtCrowdAgent* other : _crowdScratch) {
      if (other == ag) continue;
      // Both could close the gap at most at their top speed, and a push adds less than that.
      const float reach = ag->params.radius + other->params.radius + PARKED_CLEARANCE +
                          2.0f * dt * (ag->params.maxSpeed + other->params.maxSpeed);
      if (dtVdist2DSqr(ag->npos, other->npos) <= reach * reach) return false;
    }
    return true;
  };
  for (NavMeshAgent* agent : _agents) {
    agent->_stillWatched = false;
    dtCrowdAgent* ag = agent->_crowdIndex >= 0 ? _crowd->getEditableAgent(agent->_crowdIndex) : nullptr;
    if (!ag || !ag->active) continue;
    if (AtRest(*ag)) {
      agent->_stillUnchanged = false;
      if (!alone(ag)) continue;
      ag->state = DT_CROWDAGENT_STATE_OFFMESH;
      ag->targetReplanTime += dt;  // as the update would have counted it
      _parked.push_back(ag);
      continue;
    }
    // Looked at only while nobody is near: pushed about, it would not stay as it is anyway.
    if (!StoppedOnPath(*ag) || !alone(ag)) {
      agent->_stillUnchanged = false;
      continue;
    }
    StoppedState(*ag, _stillScratch);
    const bool optimizes = ag->params.updateFlags & DT_CROWD_OPTIMIZE_TOPO;
    const float topologyTime = optimizes ? ag->topologyOptTime + dt : ag->topologyOptTime;
    if (agent->_stillUnchanged && _stillScratch == agent->_stillAfter &&
        !(optimizes && topologyTime >= TOPOLOGY_OPTIMIZATION_SECONDS)) {
      ag->state = DT_CROWDAGENT_STATE_OFFMESH;
      ag->targetReplanTime += dt;
      ag->topologyOptTime = topologyTime;
      _parked.push_back(ag);
      continue;
    }
    agent->_stillBefore.swap(_stillScratch);
    agent->_stillWatched = true;
  }
}

void NavigationSystem::RecordStillAgents() {
  for (NavMeshAgent* agent : _agents) {
    if (!agent->_stillWatched) continue;
    agent->_stillWatched = false;
    const dtCrowdAgent* ag = CrowdAgent(*agent);
    if (!ag) {
      agent->_stillUnchanged = false;
      continue;
    }
    StoppedState(*ag, agent->_stillAfter);
    agent->_stillUnchanged = agent->_stillAfter == agent->_stillBefore;
  }
}

void NavigationSystem::OnDumpState(nlohmann::json& state) {
  nlohmann::json nav = nlohmann::json::object();
  if (_mesh) {
    nav["mesh"] = {{"polygons", _mesh->polygonCount()},
                   {"vertices", _mesh->vertexCount()},
                   {"scene", _meshScene ? _meshScene->name() : std::string()}};
  } else {
    nav["mesh"] = nullptr;
  }
  int onMesh = 0;
  for (const NavMeshAgent* agent : _agents) onMesh += agent->_crowdIndex >= 0 ? 1 : 0;
  nav["agents"] = _agents.size();
  nav["agentsOnMesh"] = onMesh;
  state["navigation"] = nav;
}

PLIMSETT_REGISTER_SYSTEM(NavigationSystem, 400)

}  // namespace engine
