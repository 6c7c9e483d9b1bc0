#pragma once
// Turns the contacts Bullet found in a step into enter / stay / exit events per collider pair
// (engine-internal header). Collect reads Bullet's manifolds right after the step and runs
// no game code; Deliver raises the events afterwards, in the order of the pairs' collider
// registration, so runs repeat exactly and callbacks may change the world freely. Only
// pairs with a contact receiver on either side (GameObject::contactReceivers of a collider's
// object or its body's) are tracked: a receiver added during a contact hears it enter.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Collision.h"

class btDispatcher;

namespace engine {

class Collider;
class GameObject;
class PhysicsWorld;
class Rigidbody;
struct PhysicsObject;

class ContactTracker {
 public:
  explicit ContactTracker(PhysicsWorld& world) : _world(world) {}

  void Collect(btDispatcher& dispatcher);
  void Deliver();
  // Touching pairs someone listens to, after the last step (tests and diagnostics).
  size_t touchingPairCount() const { return _current.size(); }

 private:
  // Points are kept in the order Bullet gave them; only the runs (the points one manifold
  // has for one collider pair) are sorted, and a pair's points are read through its runs
  // when a receiver asks for them.
  struct Point {
    Vec3 point;
    Vec3 normal;  // towards the pair's collider a
    float separation;
    float impulse;
  };
  struct Run {
    uint64_t key;
    uint32_t first, count;  // range in _points
    Collider* a;  // the collider registered first
    Collider* b;
    const PhysicsObject* ha;  // the Bullet objects they belong to
    const PhysicsObject* hb;
  };
  // What the runs are sorted by: the pair key, then collection order (the index in _runs).
  struct RunOrder {
    uint64_t key;
    uint32_t run;
    bool operator<(const RunOrder& o) const { return key != o.key ? key < o.key : run < o.run; }
  };
  struct Pair {
    uint64_t key;
    Ref<Collider> a, b;
    Ref<Rigidbody> bodyA, bodyB;
    bool trigger;
    bool asleep;  // nothing moving on either side: no stay events
    uint32_t firstRun, runCount;  // range in _order (current pairs only)
    Vec3 relativeVelocity;  // b's velocity minus a's at the contact, before the step
  };
  enum class EventType : uint8_t { Enter, Stay, Exit };
  struct Event {
    EventType type;
    bool previous;  // pair index into _previous (exits) or _current
    uint32_t pair;
  };

  void Raise(const Event& e);
  void FillCollision(const Pair& p, bool sideA, bool withPoints);
  // Raises the event on the object's components; the Collision is filled on first need.
  void SendTo(GameObject* go, EventType type, const Pair& pair, bool sideA, Collider& other);

  PhysicsWorld& _world;
  std::vector<Point> _points;
  std::vector<Run> _runs;
  std::vector<RunOrder> _order;  // _runs in pair order
  std::vector<Pair> _current, _previous;
  std::vector<Event> _events;
  Collision _scratch;
};

}  // namespace engine
