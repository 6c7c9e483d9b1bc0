#pragma once
// A character that walks the navigation mesh. It plans a path to its destination, steers
// along it with the other agents of the scene (DetourCrowd: velocity-sampling avoidance and
// separation, so a pack of enemies closing in on the player parts around each other instead
// of stacking up), moves its transform every frame (stage 6 of the frame) and turns it
// towards where it is heading at `angularSpeed`.
//
// - SetDestination puts the target on the mesh and asks for a path: pathPending() holds until
//   the path is planned (usually within the same frame, longer routes over a few frames),
//   then hasPath(). A destination nudged by up to a metre keeps the current path and slides
//   its end, so following a moving target every frame stays cheap and smooth.
// - SetStopped(true) brakes the agent at its acceleration and keeps the path; SetStopped(false)
//   resumes it. ResetPath() drops the path and brakes.
// - Arrival: the agent stops stoppingDistance short of the end of its path; with autoBraking it
//   slows down beforehand so that it does not overshoot. The path is kept after arriving.
// - Disabling takes the agent out of the crowd (path and speed are lost, the transform stays).
//   Enabling puts it back on the mesh at its transform's position, moving the transform onto
//   the mesh. Moving the transform by code does the same on the next frame, keeping the
//   destination. Warp() moves it at once and drops the path.
// - Without a mesh near its position the agent is not on the mesh: it does not move, and
//   SetDestination fails until a mesh is baked or it is moved back near one.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/navigation/NavMeshPath.h"

namespace engine {

class NavMeshAgent : public Component {
  PLIMSETT_COMPONENT(NavMeshAgent)

 public:
  float speed = 3.5f;             // metres per second along the path
  float acceleration = 8.0f;      // metres per second squared, speeding up and braking
  float angularSpeed = 120.0f;    // degrees per second the transform turns towards its heading
  float stoppingDistance = 0.0f;  // metres short of the end of the path where the agent stops
  bool autoBraking = true;        // brake before the end of the path instead of overshooting it
  float radius = 0.3f;            // metres, for avoiding other agents
  float height = 1.8f;            // metres
  float baseOffset = 0.0f;        // metres from the mesh up to the transform's origin
  bool avoidance = true;          // steer around other agents and keep apart from them
  bool updatePosition = true;     // the agent moves its transform
  bool updateRotation = true;     // the agent turns its transform

  // False when the agent is not on the mesh or `target` has no mesh within a couple of agent
  // radii (sideways) and an agent height (up or down); the current path is then kept.
  bool SetDestination(const Vec3& target);
  // The requested destination as put on the mesh; the agent's position when it has none.
  Vec3 destination() const;
  bool pathPending() const;
  bool hasPath() const;
  NavMeshPathStatus pathStatus() const;
  void ResetPath();
  bool isStopped() const { return _stopped; }
  void SetStopped(bool stopped) { _stopped = stopped; }
  // Metres along the path's corners from the agent to the end of its path: 0 without a path,
  // infinity while the path is still being planned.
  float remainingDistance() const;
  // Where the agent is on the mesh, plus baseOffset (the transform follows it).
  Vec3 nextPosition() const;
  Vec3 velocity() const;         // metres per second
  Vec3 desiredVelocity() const;  // what the path asks for before avoidance and acceleration
  // The corner the agent is heading to next; its position without a path.
  Vec3 steeringTarget() const;
  bool isOnNavMesh() const;
  // Moves the agent to the mesh point nearest `position` and drops its path. False (nothing
  // changes) when there is no mesh near `position`.
  bool Warp(const Vec3& position);
  // The corners from the agent to the end of its current path (empty without one).
  std::vector<Vec3> pathCorners() const;

  void VisitFields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavigationSystem;
  int _crowdIndex = -1;         // slot in the crowd, -1 when not on the mesh
  bool _stopped = false;
  bool _hasDestination = false;
  bool _warnedOffMesh = false;  // one warning per time off the mesh
  Vec3 _destination{0, 0, 0};   // on the mesh
  Vec3 _lastWrittenPosition{0, 0, 0};
  mutable float _remaining = 0.0f;
  mutable bool _remainingDirty = true;
  // Standing still on a path: what the crowd held of the agent before and after its last
  // update (serialised bits), and whether that update left it as it was.
  std::vector<uint32_t> _stillBefore;
  std::vector<uint32_t> _stillAfter;
  bool _stillUnchanged = false;
  bool _stillWatched = false;  // _stillBefore taken for this frame's update
};

}  // namespace engine
