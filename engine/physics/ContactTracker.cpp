#include "engine/physics/ContactTracker.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/physics/BodyState.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

const PhysicsObject* HandleOf(const btCollisionObject* o) {
  return o ? static_cast<const PhysicsObject*>(o->getUserPointer()) : nullptr;
}

// A side counts as resting when it is static or its body sleeps.
bool Resting(const PhysicsObject& h) {
  if (h.kind == PhysicsObject::Kind::Body) return !h.body->body->isActive();
  return h.rigidbody == nullptr;
}

// Velocity of a world point carried by the object's body before the step, m/s.
btVector3 PreviousPointVelocity(const PhysicsObject& h, const btVector3& point) {
  if (h.kind != PhysicsObject::Kind::Body) return btVector3(0, 0, 0);
  const BodyState& st = *h.body;
  const btVector3 r = point - st.body->getCenterOfMassPosition();
  return st.previousLinearVelocity + st.previousAngularVelocity.cross(r);
}

// Whether contacts of this collider reach any component: on its object or its body's.
bool Listened(const Collider& c, const PhysicsObject& h) {
  if (!c.gameObject()->contactReceivers().empty()) return true;
  return h.rigidbody && !h.rigidbody->gameObject()->contactReceivers().empty();
}

// Whether contacts of any collider of this object can reach a component: when neither side
// of a manifold can, none of its points is looked at.
bool AnyListened(const PhysicsObject& h) {
  if (h.rigidbody && !h.rigidbody->gameObject()->contactReceivers().empty()) return true;
  if (h.kind != PhysicsObject::Kind::Body) return h.collider && !h.collider->gameObject()->contactReceivers().empty();
  for (const Collider* c : h.body->colliders)
    if (!c->gameObject()->contactReceivers().empty()) return true;
  return false;
}

}  // namespace

GameObject* Collision::gameObject() const { return _other ? _other->gameObject() : nullptr; }
Transform* Collision::transform() const { return _other ? _other->transform() : nullptr; }

void ContactTracker::Collect(btDispatcher& dispatcher) {
  _previous.swap(_current);
  _current.clear();
  _points.clear();
  _runs.clear();
  _order.clear();
  _events.clear();

  const int manifolds = dispatcher.getNumManifolds();
  uint64_t ignoredKey = 0;  // the last pair found without listeners (keys are never 0)
  for (int m = 0; m < manifolds; ++m) {
    const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
    const int n = manifold->getNumContacts();
    if (n == 0) continue;
    const PhysicsObject* h0 = HandleOf(manifold->getBody0());
    const PhysicsObject* h1 = HandleOf(manifold->getBody1());
    if (!h0 || !h1) continue;
    if (!AnyListened(*h0) && !AnyListened(*h1)) continue;
    const bool trigger = h0->kind == PhysicsObject::Kind::Trigger || h1->kind == PhysicsObject::Kind::Trigger;
    const float reach = trigger ? 0.0f : PhysicsWorld::CONTACT_OFFSET;
    for (int i = 0; i < n; ++i) {
      const btManifoldPoint& pt = manifold->getContactPoint(i);
      if (pt.getDistance() > reach) continue;
      Collider* c0 = h0->ColliderFor(pt.m_index0);
      Collider* c1 = h1->ColliderFor(pt.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
      // Bullet's normal points from body 1 towards body 0.
      Vec3 normal = ToVec3(pt.m_normalWorldOnB);
      const PhysicsObject* o0 = h0;
      const PhysicsObject* o1 = h1;
      if (c0->serial() > c1->serial()) {
        std::swap(c0, c1);
        std::swap(o0, o1);
        normal = -normal;
      }
      const uint64_t key = (static_cast<uint64_t>(c0->serial()) << 32) | c1->serial();
      // A pair nobody listens to (no contact hooks on either side) is not tracked at all.
      if (key == ignoredKey) continue;
      const auto at = static_cast<uint32_t>(_points.size());
      if (_runs.empty() || _runs.back().key != key || _runs.back().first + _runs.back().count != at) {
        if (!Listened(*c0, *o0) && !Listened(*c1, *o1)) {
          ignoredKey = key;
          continue;
        }
        _order.push_back(RunOrder{key, static_cast<uint32_t>(_runs.size())});
        _runs.push_back(Run{key, at, 0, c0, c1, o0, o1});
      }
      ++_runs.back().count;
      _points.push_back(Point{ToVec3((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f), normal,
                              pt.getDistance(), pt.getAppliedImpulse()});
    }
  }
  // Usually one run per pair and a few dozen runs: sorting them is what orders the pairs.
  std::sort(_order.begin(), _order.end());

  const auto runs = static_cast<uint32_t>(_order.size());
  for (uint32_t i = 0; i < runs;) {
    uint32_t j = i + 1;
    while (j < runs && _order[j].key == _order[i].key) ++j;
    const Run& r = _runs[_order[i].run];
    const PhysicsObject& ha = *r.ha;
    const PhysicsObject& hb = *r.hb;
    Pair& pair = _current.emplace_back();
    pair.key = r.key;
    pair.a = Ref<Collider>(r.a);
    pair.b = Ref<Collider>(r.b);
    // A collider's Bullet object carries the body it belongs to (or that its trigger follows).
    pair.bodyA = Ref<Rigidbody>(ha.rigidbody);
    pair.bodyB = Ref<Rigidbody>(hb.rigidbody);
    pair.trigger = ha.kind == PhysicsObject::Kind::Trigger || hb.kind == PhysicsObject::Kind::Trigger;
    pair.asleep = Resting(ha) && Resting(hb);
    pair.firstRun = i;
    pair.runCount = j - i;
    pair.relativeVelocity = Vec3(0);
    if (!pair.trigger) {
      // Triggers report no velocities: only collisions need it.
      Vec3 mid(0);
      uint32_t points = 0;
      for (uint32_t k = i; k < j; ++k) {
        const Run& run = _runs[_order[k].run];
        for (uint32_t q = run.first; q < run.first + run.count; ++q) mid += _points[q].point;
        points += run.count;
      }
      const btVector3 at = ToBt(mid / static_cast<float>(points));
      pair.relativeVelocity = ToVec3(PreviousPointVelocity(hb, at) - PreviousPointVelocity(ha, at));
    }
    i = j;
  }

  // Merge the sorted pair lists of the last two steps.
  size_t a = 0, b = 0;
  while (a < _previous.size() || b < _current.size()) {
    if (b == _current.size() || (a < _previous.size() && _previous[a].key < _current[b].key)) {
      _events.push_back({EventType::Exit, true, static_cast<uint32_t>(a++)});
    } else if (a == _previous.size() || _current[b].key < _previous[a].key) {
      _events.push_back({EventType::Enter, false, static_cast<uint32_t>(b++)});
    } else {
      if (_previous[a].trigger != _current[b].trigger) {
        _events.push_back({EventType::Exit, true, static_cast<uint32_t>(a)});
        _events.push_back({EventType::Enter, false, static_cast<uint32_t>(b)});
      } else if (!_current[b].asleep) {
        _events.push_back({EventType::Stay, false, static_cast<uint32_t>(b)});
      }
      ++a;
      ++b;
    }
  }
}

void ContactTracker::Deliver() {
  // Callbacks may step nothing here (the world is not stepped from a callback), but they may
  // disable, destroy or create anything: every event re-checks its colliders.
  const auto events = std::move(_events);
  _events.clear();
  for (const Event& e : events) Raise(e);
}

void ContactTracker::FillCollision(const Pair& p, bool sideA, bool withPoints) {
  Collider* self = sideA ? p.a.get() : p.b.get();
  Collider* other = sideA ? p.b.get() : p.a.get();
  _scratch._this = self;
  _scratch._other = other;
  _scratch._otherBody = sideA ? p.bodyB.get() : p.bodyA.get();
  _scratch._relativeVelocity = sideA ? p.relativeVelocity : -p.relativeVelocity;
  _scratch._impulse = Vec3(0);
  _scratch._contacts.clear();
  if (!withPoints) return;
  for (uint32_t r = p.firstRun; r < p.firstRun + p.runCount; ++r) {
    const Run& run = _runs[_order[r].run];
    for (uint32_t k = run.first; k < run.first + run.count; ++k) {
      const Point& pt = _points[k];
      ContactPoint cp;
      cp.point = pt.point;
      cp.normal = sideA ? pt.normal : -pt.normal;
      cp.separation = pt.separation;
      cp.impulse = pt.impulse;
      cp.thisCollider = self;
      cp.otherCollider = other;
      _scratch._impulse += cp.normal * pt.impulse;
      _scratch._contacts.push_back(cp);
    }
  }
}

void ContactTracker::SendTo(GameObject* go, EventType type, const Pair& pair, bool sideA, Collider& other) {
  if (!go) return;
  const bool trigger = pair.trigger;
  bool filled = false;
  // Only components whose type has a contact hook: the object keeps that list up to date.
  // Index walk: a callback may add components; destruction is deferred to the frame's end.
  const std::vector<Component*>& receivers = go->contactReceivers();
  const uint32_t hook = trigger ? HOOK_TRIGGER : HOOK_COLLISION;
  for (size_t i = 0; i < receivers.size(); ++i) {
    Component* c = receivers[i];
    if (!c->isActiveAndEnabled() || !(c->HookMask() & hook)) continue;
    if (!trigger && !filled) {
      FillCollision(pair, sideA, type != EventType::Exit);
      filled = true;
    }
    try {
      if (trigger) {
        switch (type) {
          case EventType::Enter: c->OnTriggerEnter(other); break;
          case EventType::Stay: c->OnTriggerStay(other); break;
          case EventType::Exit: c->OnTriggerExit(other); break;
        }
      } else {
        switch (type) {
          case EventType::Enter: c->OnCollisionEnter(_scratch); break;
          case EventType::Stay: c->OnCollisionStay(_scratch); break;
          case EventType::Exit: c->OnCollisionExit(_scratch); break;
        }
      }
    } catch (const std::exception& ex) {
      Log::Exception("{} in {} contact callback on '{}'", ex.what(), c->TypeName(), go->path());
    } catch (...) {
      Log::Exception("unknown exception in {} contact callback on '{}'", c->TypeName(), go->path());
    }
  }
}

void ContactTracker::Raise(const Event& e) {
  const Pair& p = e.previous ? _previous[e.pair] : _current[e.pair];
  for (int side = 0; side < 2; ++side) {
    Collider* self = side == 0 ? p.a.get() : p.b.get();
    Collider* other = side == 0 ? p.b.get() : p.a.get();
    // A destroyed collider ends its contacts silently; one removed from the world by an
    // earlier callback gets no more enter or stay events (its exit comes next step).
    if (!self || !other) return;
    if (e.type != EventType::Exit && (!self->isInWorld() || !other->isInWorld())) return;
    GameObject* go = self->gameObject();
    SendTo(go, e.type, p, side == 0, *other);
    const Rigidbody* body = side == 0 ? p.bodyA.get() : p.bodyB.get();
    if (body && body->gameObject() != go) SendTo(body->gameObject(), e.type, p, side == 0, *other);
  }
}

}  // namespace engine
