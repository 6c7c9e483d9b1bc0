/*
 * Mirrors colliders, bodies and joints into a Bullet world, steps it and writes the resulting
 * poses back to the transforms. Registration and change calls mostly record work, by queueing
 * colliders in _pending or marking bodies dirty, and Sync carries it out in a fixed order:
 * colliders, bodies, poses, filters, constraints. OnPhysicsStep runs Sync, the Bullet step,
 * WriteBack and contact collection; OnPhysicsStepDone then delivers the contact events. Transform
 * change stamps tell moves made by game code from the writes made here. Queries refresh stale
 * bounds first, and sync too when _autoSyncTransforms is set.
 */
#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/physics/BodyState.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderState.h"
#include "engine/physics/ConstraintSource.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SleepAwareDynamicsWorld.h"

namespace engine {

PLIMSETT_REGISTER_SYSTEM(PhysicsWorld, 500)

namespace {

PhysicsWorld* g_instance = nullptr;

// Longest ray or sweep a query makes, metres (an "infinite" distance is clamped to it).
constexpr float MAX_QUERY_DISTANCE = 10000.0f;

btScalar CombineFriction(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getFriction() + b->getFriction()) * 0.5f;
}
btScalar CombineRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getRestitution() + b->getRestitution()) * 0.5f;
}

// The slot index fills the high 32 bits and the generation the low 32, so an object that reuses a
// slot under a new generation gets a different key.
uint64_t IdKey(const Object& o) { return (static_cast<uint64_t>(o.id().index) << 32) | o.id().generation; }

// The smaller key goes first, so (a, b) and (b, a) name the same ignored pair.
std::pair<uint64_t, uint64_t> PairKey(const Object& a, const Object& b) {
  const uint64_t x = IdKey(a), y = IdKey(b);
  return x < y ? std::pair{x, y} : std::pair{y, x};
}

btTransform ObjectPose(const Transform& t) { return ToBt(t.position(), t.rotation()); }

// The collider's own frame: its object's rotation, its centre as origin.
btTransform ColliderFrame(const Collider& c) {
  const Transform* t = c.transform();
  return btTransform(ToBt(t->rotation()), ToBt(t->TransformPoint(c.localCenter())));
}

bool SameFrame(const btTransform& a, const btTransform& b) {
  // The limit is on the squared length: 1e-10 means the origins may differ by 1e-5 m.
  if ((a.getOrigin() - b.getOrigin()).length2() > 1e-10f) return false;
  // A quaternion and its negative are the same rotation, hence the absolute value of the dot
  // product.
  return std::abs(a.getRotation().dot(b.getRotation())) > 1.0f - 1e-7f;
}

// Bit for bit (a -0 is not a 0): whatever is computed from one gives what the other would.
bool SameBits(const btTransform& a, const btTransform& b) {
  auto same = [](const btVector3& x, const btVector3& y) {
    // Compares three scalars and leaves out the fourth one btVector3 carries, which is no part of
    // the position or axis.
    return std::memcmp(&x.x(), &y.x(), 3 * sizeof(btScalar)) == 0;
  };
  return same(a.getOrigin(), b.getOrigin()) && same(a.getBasis()[0], b.getBasis()[0]) &&
         same(a.getBasis()[1], b.getBasis()[1]) && same(a.getBasis()[2], b.getBasis()[2]);
}

// Number of ancestors: 0 for a root, 1 for its child. Bodies are sorted by it.
int Depth(const Transform* t) {
  int d = 0;
  for (const Transform* p = t->parent(); p; p = p->parent()) ++d;
  return d;
}

PhysicsObject* HandleOf(const btCollisionObject* o) {
  return o ? static_cast<PhysicsObject*>(o->getUserPointer()) : nullptr;
}

template <class T>
void EraseValue(std::vector<T*>& v, const T* value) {
  auto it = std::find(v.begin(), v.end(), value);
  if (it != v.end()) v.erase(it);
}

// Keeps the list in registration order whatever order colliders are placed in. RebuildBody adds
// compound children in this order, so a child's index matches the collider's index in the list.
void InsertBySerial(std::vector<Collider*>& v, Collider* c) {
  auto it = std::lower_bound(v.begin(), v.end(), c,
                             [](const Collider* x, const Collider* y) { return x->serial() < y->serial(); });
  v.insert(it, c);
}

}  // namespace

// Decides which broadphase pairs Bullet looks at: the layer matrix, ignored pairs and
// groups, and the rule that something must move for a pair to matter.
struct PhysicsWorld::PairFilter final : btOverlapFilterCallback {
  PhysicsWorld* world = nullptr;
  // Bullet asks this when a broadphase pair would form and then caches the pair. A later change to
  // anything ShouldCollide reads takes effect on existing pairs only after RefreshProxy.
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const PhysicsObject* a = HandleOf(static_cast<btCollisionObject*>(p0->m_clientObject));
    const PhysicsObject* b = HandleOf(static_cast<btCollisionObject*>(p1->m_clientObject));
    // An object without a PhysicsObject falls back to Bullet's own group and mask test, which has
    // to pass in both directions.
    if (!a || !b) {
      return (p0->m_collisionFilterGroup & p1->m_collisionFilterMask) != 0 &&
             (p1->m_collisionFilterGroup & p0->m_collisionFilterMask) != 0;
    }
    return world->ShouldCollide(*a, *b);
  }
};

PhysicsWorld::PhysicsWorld() : _bodyPool(std::make_unique<BodyPool>()) {
  // Every bit set: at the start each layer collides with each other layer and with itself.
  _layerMasks.fill(0xffffffffu);
  _configuration = std::make_unique<btDefaultCollisionConfiguration>();
  _dispatcher = std::make_unique<btCollisionDispatcher>(_configuration.get());
  _broadphase = std::make_unique<btDbvtBroadphase>();
  _solver = std::make_unique<btSequentialImpulseConstraintSolver>();
  _world = std::make_unique<SleepAwareDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(),
                                                     _configuration.get());
  ConfigureBulletWorld(*_world, _settings);
  _filter = std::make_unique<PairFilter>();
  // The filter needs its world before it is installed, since it calls back into ShouldCollide.
  _filter->world = this;
  _world->getPairCache()->setOverlapFilterCallback(_filter.get());
  // One shape shared by the bodies that have no collider, because a Bullet rigid body needs some
  // shape.
  _emptyShape = std::make_unique<btEmptyShape>();
  _contacts = std::make_unique<ContactTracker>(*this);
  g_instance = this;
}

PhysicsWorld::~PhysicsWorld() {
  // Objects are destroyed before the systems, so normally nothing is left; a component that
  // outlives the world must not point at it.
  for (ConstraintSource* s : std::vector<ConstraintSource*>(_sources)) {
    // Clearing the world pointer afterwards keeps the source's own destructor from calling into a
    // world that is gone.
    DestroyConstraint(*s);
    s->_world = nullptr;
  }
  // Loops over copies, because the removal calls erase from _colliders and _bodies.
  for (Collider* c : std::vector<Collider*>(_colliders)) RemoveCollider(*c);
  for (Rigidbody* rb : std::vector<Rigidbody*>(_bodies)) RemoveRigidbody(*rb);
  // The Bullet world holds plain pointers to the dispatcher, broadphase and solver and uses them
  // while being destroyed, so it has to go before them.
  _world.reset();
  if (g_instance == this) g_instance = nullptr;
}

PhysicsWorld* PhysicsWorld::Instance() { return g_instance; }

void PhysicsWorld::ConfigureBulletWorld(btDiscreteDynamicsWorld& world, const PhysicsSettings& settings) {
  world.setGravity(btVector3(0, DEFAULT_GRAVITY_Y, 0));
  // Only moving objects get their bounds refreshed; statics are refreshed when moved.
  world.setForceUpdateAllAabbs(false);
  world.getSolverInfo().m_numIterations = settings.solverIterations;
  // Without this the motion thresholds set in ApplyBodySettings would have no effect.
  world.getDispatchInfo().m_useContinuous = true;
  // These two hooks are Bullet globals, so they apply to any Bullet world in the process.
  gCalculateCombinedFrictionCallback = &CombineFriction;
  gCalculateCombinedRestitutionCallback = &CombineRestitution;
}

void PhysicsWorld::ConfigureBulletBody(btCollisionObject& object, const PhysicsSettings& settings) {
  // upcast gives null for a plain collision object, which has no sleeping thresholds of its own.
  if (auto* body = btRigidBody::upcast(&object))
    body->setSleepingThresholds(settings.sleepLinearSpeed, settings.sleepAngularSpeed);
}

void PhysicsWorld::SetSettings(const PhysicsSettings& settings) {
  if (settings == _settings) return;
  _settings = settings;
  _world->getSolverInfo().m_numIterations = settings.solverIterations;
  for (Rigidbody* rb : _bodies) {
    ConfigureBulletBody(*rb->_state->body, settings);
    // A dirty body is left out because RebuildBody applies the settings at the next sync anyway.
    if (!rb->_state->dirty) ApplyBodySettings(*rb);
  }
}

void PhysicsWorld::OnSceneActivated(Scene& scene) {
  std::vector<DataError> errors;
  DataContext context;
  context.file = scene.path();
  context.errors = &errors;
  // Bad settings come back as defaults, so the scene still runs; the collected errors are logged
  // afterwards.
  SetSettings(PhysicsSettings::FromSceneSettings(scene.settings(), context));
  for (const DataError& e : errors) Log::Error("{}", e.ToString());
}

void PhysicsWorld::SetGravity(const Vec3& g) {
  _gravity = g;
  _world->setGravity(ToBt(g));
  for (Rigidbody* rb : _bodies) {
    if (rb->_state->inBulletWorld) rb->_state->body->activate(true);
  }
}

// ---- layer matrix and ignored pairs -----------------------------------------------------

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a >= Layers::COUNT || b < 0 || b >= Layers::COUNT) {
    Log::Error("IgnoreLayerCollision: layers {} and {} must be in [0, {}]", a, b, Layers::COUNT - 1);
    return;
  }
  // The matrix is kept symmetric: ignoring layers 3 and 5 clears bit 5 of row 3 and bit 3 of row
  // 5. Comparing row a before and after is therefore enough to see a change.
  const uint32_t before = _layerMasks[static_cast<size_t>(a)];
  if (ignore) {
    _layerMasks[static_cast<size_t>(a)] &= ~(1u << b);
    _layerMasks[static_cast<size_t>(b)] &= ~(1u << a);
  } else {
    _layerMasks[static_cast<size_t>(a)] |= 1u << b;
    _layerMasks[static_cast<size_t>(b)] |= 1u << a;
  }
  // Refreshing pairs is costly, so it is left to the next Sync and skipped when nothing changed.
  if (before != _layerMasks[static_cast<size_t>(a)]) _filtersChanged = true;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
  // A layer out of range reads as not ignored.
  if (a < 0 || a >= Layers::COUNT || b < 0 || b >= Layers::COUNT) return false;
  return (_layerMasks[static_cast<size_t>(a)] & (1u << b)) == 0;
}

uint32_t PhysicsWorld::GetLayerCollisionMask(int layer) const {
  // A layer out of range has an empty mask, so it meets nothing.
  if (layer < 0 || layer >= Layers::COUNT) return 0;
  return _layerMasks[static_cast<size_t>(layer)];
}

size_t PhysicsWorld::IgnoredPairHash::operator()(const IgnoredPair& p) const noexcept {
  // Ids are (slot index << 32 | generation): mix both halves of both ids.
  uint64_t h = p.first * 0x9e3779b97f4a7c15ull;
  h ^= (p.second + 0x632be59bd9b4e019ull + (h << 6) + (h >> 2)) * 0xbf58476d1ce4e5b9ull;
  return static_cast<size_t>(h ^ (h >> 31));
}

void PhysicsWorld::IgnoreCollision(const Collider& a, const Collider& b, bool ignore) {
  const auto key = PairKey(a, b);
  // The set tells whether the call changed anything. Ignoring the same pair twice must not raise
  // the counts twice, or they would not return to zero.
  const bool changed = ignore ? _ignoredPairs.insert(key).second : _ignoredPairs.erase(key) > 0;
  if (!changed) return;
  // Each id counts the ignored pairs it is in. Ignoring A with B and A with C gives A 2, B 1 and C
  // 1; allowing A with B again leaves A at 1 and erases B's entry.
  for (const uint64_t id : {key.first, key.second}) {
    if (ignore) {
      ++_ignoredCounts[id];
    } else if (auto it = _ignoredCounts.find(id); it != _ignoredCounts.end() && --it->second == 0) {
      _ignoredCounts.erase(it);
    }
  }
  // Only the two colliders' objects need their pairs re-examined. A sleeping body must
  // notice: it may have lost what held it up, or be lying in what it now meets.
  for (const Collider* c : {&a, &b}) {
    // A collider outside the world has no Bullet pairs to refresh. The stored pair still applies
    // once it is placed.
    if (!c->_state) continue;
    if (c->_state->object) RefreshProxy(*c->_state->object);
    Rigidbody* owner = c->_state->owner;
    if (owner && owner->_state && owner->_state->inBulletWorld) {
      btRigidBody& body = *owner->_state->body;
      // The collider has no Bullet object of its own here, so the whole body's pairs are examined
      // again.
      if (c->_state->placement == ColliderState::Placement::InBody) RefreshProxy(body);
      if (!body.isActive() && !body.isStaticOrKinematicObject()) body.activate(true);
    }
  }
}

bool PhysicsWorld::GetIgnoreCollision(const Collider& a, const Collider& b) const {
  return _ignoredPairs.count(PairKey(a, b)) > 0;
}

void PhysicsWorld::ForgetCollider(const Collider& c) {
  const uint64_t k = IdKey(c);
  // The per-id count answers this at once and spares most colliders the walk over the whole set.
  if (!IsIgnored(k)) return;
  std::erase_if(_ignoredPairs, [&](const IgnoredPair& p) {
    if (p.first != k && p.second != k) return false;
    const uint64_t other = p.first == k ? p.second : p.first;
    // The partner loses one pair for each one erased here; this collider's own count is dropped
    // whole after the loop.
    if (auto it = _ignoredCounts.find(other); it != _ignoredCounts.end() && --it->second == 0) _ignoredCounts.erase(it);
    return true;
  });
  _ignoredCounts.erase(k);
}

bool PhysicsWorld::ShouldCollide(const PhysicsObject& a, const PhysicsObject& b) const {
  // Triggers are exempt from the rule below that one side must be dynamic, so a kinematic body
  // still sets off a static trigger.
  const bool trigger = a.kind == PhysicsObject::Kind::Trigger || b.kind == PhysicsObject::Kind::Trigger;
  // A body never meets its own triggers; a pair with no body on either side never matters.
  if (a.rigidbody && a.rigidbody == b.rigidbody) return false;
  if (!a.rigidbody && !b.rigidbody) return false;
  // Kinematic against static or kinematic: nothing to solve and no event to report.
  if (!trigger && !a.dynamic && !b.dynamic) return false;
  // One lookup is enough because IgnoreLayerCollision keeps both directions equal.
  if ((_layerMasks[static_cast<size_t>(a.layer)] & (1u << b.layer)) == 0) return false;
  if (a.collisionGroup != 0 && a.collisionGroup == b.collisionGroup) return false;
  if (!_ignoredPairs.empty() && AllPairsIgnored(a, b)) return false;
  return true;
}

// Ignored when every collider of one side is ignored with every collider of the other.
bool PhysicsWorld::AllPairsIgnored(const PhysicsObject& a, const PhysicsObject& b) const {
  // Views the colliders as a pointer and a count without copying: a body gives its list, any other
  // kind the address of its single pointer.
  auto colliders = [](const PhysicsObject& o) -> std::pair<Collider* const*, size_t> {
    if (o.kind == PhysicsObject::Kind::Body) return {o.body->colliders.data(), o.body->colliders.size()};
    return {&o.collider, o.collider ? 1u : 0u};
  };
  const auto [ca, na] = colliders(a);
  const auto [cb, nb] = colliders(b);
  // With no colliders on one side the loops below would find nothing to object to and wrongly
  // report the pair as ignored.
  if (na == 0 || nb == 0) return false;
  // Most colliders are in no ignored pair: one of those on either side decides at once.
  for (size_t i = 0; i < na; ++i)
    if (!IsIgnored(IdKey(*ca[i]))) return false;
  for (size_t j = 0; j < nb; ++j)
    if (!IsIgnored(IdKey(*cb[j]))) return false;
  // Bullet pairs whole objects. If a body has colliders A1 and A2 and only A1 is ignored with B,
  // the pair must stay so that A2 can still meet B.
  for (size_t i = 0; i < na; ++i)
    for (size_t j = 0; j < nb; ++j)
      if (!_ignoredPairs.count(PairKey(*ca[i], *cb[j]))) return false;
  return true;
}

// ---- registration -----------------------------------------------------------------------

void PhysicsWorld::AddRigidbody(Rigidbody& rb) {
  // A body may be registered only once; RemoveRigidbody clears the state again.
  assert(!rb._state);
  auto st = std::make_unique<BodyState>();
  st->rigidbody = &rb;
  st->serial = _nextBodySerial++;
  // Starts with the empty shape and no inertia. RebuildBody sets the real values and adds the body
  // to the Bullet world at the next sync.
  btRigidBody::btRigidBodyConstructionInfo info(rb._mass, nullptr, _emptyShape.get(), btVector3(0, 0, 0));
  st->body = std::unique_ptr<btRigidBody, BodyPool::Deleter>(_bodyPool->Create(info), BodyPool::Deleter{_bodyPool.get()});
  ConfigureBulletBody(*st->body, _settings);
  st->handle.kind = PhysicsObject::Kind::Body;
  st->handle.rigidbody = &rb;
  // The handle lives inside the heap-allocated state, so the pointers taken here stay valid when
  // the state is moved into the component below.
  st->handle.body = st.get();
  st->body->setUserPointer(&st->handle);
  st->depth = Depth(rb.transform());
  st->dirty = true;
  // Velocities set before the body existed are handed over once and then cleared, so a later
  // registration does not apply them again.
  st->body->setLinearVelocity(ToBt(rb._initialVelocity));
  st->body->setAngularVelocity(ToBt(rb._initialAngularVelocity));
  rb._initialVelocity = Vec3(0);
  rb._initialAngularVelocity = Vec3(0);
  rb._state = std::move(st);
  rb._world = this;
  // Needs the state in place already, since the order is read from its depth and serial.
  InsertBodySorted(rb);
  // Colliders below may now belong to this body instead of a parent's or the static world.
  for (Collider* c : rb.gameObject()->GetComponentsInChildren<Collider>(false)) {
    if (c->_state && c->_state->placement != ColliderState::Placement::Pending) UnplaceCollider(*c, true);
  }
}

void PhysicsWorld::InsertBodySorted(Rigidbody& rb) {
  // Erasing first means a body that is already listed moves to its new position instead of
  // appearing twice.
  EraseValue(_bodies, &rb);
  // Shallower bodies come first, then older ones. WriteBack relies on this: a parent's write moves
  // the transforms below it, so the children's own poses have to be written later.
  auto less = [](const Rigidbody* x, const Rigidbody* y) {
    return x->_state->depth != y->_state->depth ? x->_state->depth < y->_state->depth
                                                : x->_state->serial < y->_state->serial;
  };
  _bodies.insert(std::upper_bound(_bodies.begin(), _bodies.end(), &rb, less), &rb);
}

void PhysicsWorld::RemoveRigidbody(Rigidbody& rb) {
  if (!rb._state) return;
  BodyState& st = *rb._state;
  // Constraints hold references to the Bullet body, so they go before it is removed.
  RemoveConstraintsOf(st);
  // Its colliders look for another body (or become static) at the next sync, unless they
  // are being disabled too.
  for (Collider* c : std::vector<Collider*>(st.colliders)) UnplaceCollider(*c, true);
  for (Collider* c : std::vector<Collider*>(st.triggers)) UnplaceCollider(*c, true);
  if (st.inBulletWorld) {
    // Has to run while the body still has its broadphase entry, otherwise things resting on it
    // would not be found and would stay asleep in mid-air.
    WakeBodiesTouching(*st.body);
    _world->removeRigidBody(st.body.get());
  }
  EraseValue(_bodies, &rb);
  rb._state.reset();
  rb._world = nullptr;
}

void PhysicsWorld::RigidbodyChanged(Rigidbody& rb, bool needsReAdd) {
  if (!rb._state) return;
  rb._state->dirty = true;
  // The flag is only raised here, so a second change in the same frame cannot cancel an earlier
  // request.
  if (needsReAdd) rb._state->needsReAdd = true;
}

void PhysicsWorld::RigidbodySettingsChanged(Rigidbody& rb) {
  // Settings apply at once unless a rebuild is due, which applies them itself.
  if (rb._state && !rb._state->dirty) ApplyBodySettings(rb);
}

Rigidbody* PhysicsWorld::AttachedRigidbody(const Collider& c) const {
  if (!c._state) return nullptr;
  switch (c._state->placement) {
    case ColliderState::Placement::InBody:
    case ColliderState::Placement::Trigger:
      return c._state->owner;
    case ColliderState::Placement::Pending:
      // Not placed yet, so the owner is unknown; the hierarchy is searched the way placement will
      // do it.
      return FindAttachedBody(c);
    default:
      return nullptr;
  }
}

void PhysicsWorld::AddCollider(Collider& c) {
  assert(!c._state);
  auto st = std::make_unique<ColliderState>();
  st->collider = &c;
  // The serial is given once and survives disabling and enabling, so the collider returns to the
  // same place in event and query order.
  if (c._serial == 0) c._serial = _nextColliderSerial++;
  c._state = std::move(st);
  c._world = this;
  _colliders.insert(std::lower_bound(_colliders.begin(), _colliders.end(), &c,
                                     [](const Collider* a, const Collider* b) { return a->_serial < b->_serial; }),
                    &c);
  // The shape and the body are looked up at the next Sync, after the rest of the object has had
  // time to register.
  _pending.push_back(&c);
}

void PhysicsWorld::RemoveCollider(Collider& c) {
  if (!c._state) return;
  // False: a collider being removed must not be queued for placement again.
  UnplaceCollider(c, false);
  // One that was still waiting is in this list, and UnplaceCollider does not take it out.
  EraseValue(_pending, &c);
  EraseValue(_colliders, &c);
  // Its body may point at the shape until the body is rebuilt at the next sync.
  if (c._state->shape) _retiredShapes.push_back(std::move(c._state->shape));
  c._state.reset();
  c._world = nullptr;
}

void PhysicsWorld::ColliderShapeChanged(Collider& c) {
  if (!c._state) return;
  ColliderState& st = *c._state;
  st.shapeDirty = true;
  // New data may give a valid shape, so an unusable collider is queued for another try. Static and
  // trigger colliders just keep the dirty flag, which SyncColliderPose picks up.
  if (st.placement == ColliderState::Placement::Unusable) {
    UnplaceCollider(c, true);
  } else if (st.placement == ColliderState::Placement::InBody) {
    st.owner->_state->dirty = true;
  }
}

void PhysicsWorld::ColliderTriggerChanged(Collider& c) {
  // A trigger has its own Bullet object while a solid collider may be part of a body, so the
  // change means placing it afresh.
  if (c._state && c._state->placement != ColliderState::Placement::Pending) UnplaceCollider(c, true);
}

void PhysicsWorld::ColliderMaterialChanged(Collider& c) {
  if (!c._state) return;
  ColliderState& st = *c._state;
  // A collider with its own Bullet object is updated at once. Inside a body the values are
  // averaged over its colliders, which takes a rebuild.
  if (st.object) {
    st.object->setFriction(c._friction);
    st.object->setRestitution(c._bounciness);
  } else if (st.placement == ColliderState::Placement::InBody) {
    st.owner->_state->dirty = true;
  }
}

void PhysicsWorld::AddConstraintSource(ConstraintSource& s) {
  // Registering again with the same world does nothing, so the source cannot be listed twice.
  if (s._world == this) return;
  s._world = this;
  _sources.push_back(&s);
  _constraintsDirty = true;
}

void PhysicsWorld::RemoveConstraintSource(ConstraintSource& s) {
  if (s._world != this) return;
  DestroyConstraint(s);
  EraseValue(_sources, &s);
  s._world = nullptr;
}

ConstraintSource::~ConstraintSource() {
  // A source destroyed while registered takes itself off the list, which holds plain pointers.
  if (_world) _world->RemoveConstraintSource(*this);
}

void ConstraintSource::RequestRebuild() {
  // Remembered even without a world; SyncConstraint reads and clears it.
  _rebuild = true;
  if (_world) _world->ConstraintSourceChanged();
}

// ---- placement --------------------------------------------------------------------------

Rigidbody* PhysicsWorld::FindAttachedBody(const Collider& c) const {
  // Starts at the collider's own object and takes the nearest registered body upwards. A Rigidbody
  // without state, such as one that is not registered, is passed over.
  for (const Transform* t = c.transform(); t; t = t->parent()) {
    auto* rb = t->gameObject()->GetComponent<Rigidbody>();
    if (rb && rb->_state) return rb;
  }
  return nullptr;
}

bool PhysicsWorld::EnsureShape(Collider& c) {
  ColliderState& st = *c._state;
  const Vec3 scale = c.transform()->lossyScale();
  // A shape is reused while its data and the object's scale are unchanged, since the scale is
  // built into it.
  if (st.shape && !st.shapeDirty && scale == st.shapeScale) return true;
  auto shape = c.CreateShape(scale);
  // On failure the old shape and the dirty flag are left as they were, and the caller takes the
  // collider out of use.
  if (!shape) return false;
  // The previous shape may still be referenced by a body until it is rebuilt in this sync;
  // keep it alive until the body or object points at the new one.
  if (st.shape) _retiredShapes.push_back(std::move(st.shape));
  st.shape = std::move(shape);
  st.shapeScale = scale;
  st.shapeDirty = false;
  // A static or trigger object is pointed at the new shape right away. Its pairs are refreshed
  // too, because Bullet chose their collision algorithms by the old shape's type.
  if (st.object) {
    st.object->setCollisionShape(st.shape.get());
    RefreshProxy(*st.object);
  }
  return true;
}

void PhysicsWorld::PlaceCollider(Collider& c) {
  ColliderState& st = *c._state;
  // Taken before the pose is used, so the same sync does not treat the collider as moved again.
  st.stamp = c.transform()->changeStamp();
  if (!EnsureShape(c)) {
    st.placement = ColliderState::Placement::Unusable;
    Log::Error("{} on '{}' has no usable shape (check its size, radius or points); it does not collide", c.TypeName(),
               c.gameObject()->path());
    return;
  }
  Rigidbody* rb = FindAttachedBody(c);
  // Some shapes can only stand still, so under a body they are reported and left out.
  if (rb && c.staticOnly()) {
    st.placement = ColliderState::Placement::Unusable;
    Log::Error("{} on '{}' cannot move with the Rigidbody on '{}'; it does not collide", c.TypeName(),
               c.gameObject()->path(), rb->gameObject()->path());
    return;
  }
  st.owner = rb;
  // A trigger keeps an object of its own even under a body, since the body's shape is solid; it is
  // moved along by SyncColliderPose.
  if (c._isTrigger) {
    st.placement = ColliderState::Placement::Trigger;
    if (rb) {
      BodyState& bs = *rb->_state;
      InsertBySerial(bs.triggers, &c);
      // The offset is taken from the body's Bullet pose. A dirty body may still change its centre
      // of mass, so RebuildBody fills the offset in then.
      if (!bs.dirty) st.localFrame = bs.body->getWorldTransform().inverse() * ColliderFrame(c);
    }
    AddLooseObject(c);
  } else if (rb) {
    st.placement = ColliderState::Placement::InBody;
    // Nothing enters Bullet here: the shape becomes part of the body when Sync rebuilds it.
    InsertBySerial(rb->_state->colliders, &c);
    rb->_state->dirty = true;
  } else {
    st.placement = ColliderState::Placement::Static;
    AddLooseObject(c);
  }
}

void PhysicsWorld::UnplaceCollider(Collider& c, bool toPending) {
  ColliderState& st = *c._state;
  switch (st.placement) {
    case ColliderState::Placement::InBody:
      // The owner is still needed for this; it is cleared after the switch.
      EraseValue(st.owner->_state->colliders, &c);
      st.owner->_state->dirty = true;
      break;
    case ColliderState::Placement::Static:
      RemoveLooseObject(c);
      break;
    case ColliderState::Placement::Trigger:
      RemoveLooseObject(c);
      // The body's trigger list holds plain pointers, so an entry left behind would outlive the
      // collider.
      if (st.owner) EraseValue(st.owner->_state->triggers, &c);
      break;
    case ColliderState::Placement::Pending:
    case ColliderState::Placement::Unusable:
      break;
  }
  st.owner = nullptr;
  st.placement = ColliderState::Placement::Pending;
  // Searches first, so several changes before one sync queue the collider once.
  if (toPending && std::find(_pending.begin(), _pending.end(), &c) == _pending.end()) _pending.push_back(&c);
}

void PhysicsWorld::AddLooseObject(Collider& c) {
  ColliderState& st = *c._state;
  st.object = std::make_unique<btCollisionObject>();
  // Makes the next SyncColliderPose write the pose even if the body has not moved.
  st.followedKnown = false;
  btCollisionObject& o = *st.object;
  o.setCollisionShape(st.shape.get());
  st.handle = PhysicsObject{};
  st.handle.kind = c._isTrigger ? PhysicsObject::Kind::Trigger : PhysicsObject::Kind::Static;
  st.handle.rigidbody = st.owner;
  st.handle.collider = &c;
  // A collider with its own object filters by its own layer, while colliders inside a body use the
  // layer of the body's object.
  st.handle.layer = c.gameObject()->layer();
  st.handle.collisionGroup = st.owner ? st.owner->_collisionGroup : 0;
  o.setUserPointer(&st.handle);
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  // Triggers report contacts but push nothing. One that follows a body is kinematic, because a
  // static object is not expected to move.
  if (c._isTrigger) flags = btCollisionObject::CF_NO_CONTACT_RESPONSE |
                            (st.owner ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT);
  o.setCollisionFlags(flags);
  o.setFriction(c._friction);
  o.setRestitution(c._bounciness);
  o.setRollingFriction(c.rollingResistance());
  // A clean body's Bullet pose is current and is followed exactly. A dirty one is about to be
  // rebuilt, so the transform is used until then.
  if (st.owner && !st.owner->_state->dirty) {
    o.setWorldTransform(st.owner->_state->body->getWorldTransform() * st.localFrame);
  } else {
    o.setWorldTransform(ColliderFrame(c));
  }
  o.setInterpolationWorldTransform(o.getWorldTransform());
  // Statics rest like Bullet's static bodies do; a trigger carried by a body sleeps and wakes
  // with it (see SyncColliderPose).
  if (st.owner && (st.owner->_state->body->isActive() || st.owner->_state->dirty)) {
    o.forceActivationState(ACTIVE_TAG);
  } else {
    o.forceActivationState(ISLAND_SLEEPING);
  }
  // These groups are Bullet's usual ones. Between objects that carry a PhysicsObject the decision
  // is made by PairFilter instead.
  const bool isStatic = !st.owner;
  _world->addCollisionObject(&o, isStatic ? btBroadphaseProxy::StaticFilter : btBroadphaseProxy::DefaultFilter,
                             isStatic ? btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter
                                      : btBroadphaseProxy::AllFilter);
  // A new solid may appear inside or under something asleep, which has to react. A trigger pushes
  // nothing, so it wakes nobody.
  if (!c._isTrigger) WakeBodiesTouching(o);
}

void PhysicsWorld::RemoveLooseObject(Collider& c) {
  ColliderState& st = *c._state;
  if (!st.object) return;
  // Before the removal, because the search needs the object's broadphase entry.
  WakeBodiesTouching(*st.object);
  _world->removeCollisionObject(st.object.get());
  st.object.reset();
}

void PhysicsWorld::RefreshProxy(btCollisionObject& object) {
  // Bullet drops the object's cached pairs and creates its proxy anew, so PairFilter is asked
  // again. An object not in the world has no handle and needs nothing.
  if (object.getBroadphaseHandle()) _world->refreshBroadphaseProxy(&object);
}

void PhysicsWorld::WakeBodiesTouching(btCollisionObject& object) {
  if (!object.getBroadphaseHandle()) return;
  struct Waker final : btBroadphaseAabbCallback {
    const btCollisionObject* self = nullptr;
    bool process(const btBroadphaseProxy* proxy) override {
      auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
      if (o != self) {
        // Only dynamic bodies can fall or be pushed, so static and kinematic ones are left alone.
        if (auto* body = btRigidBody::upcast(o); body && !body->isStaticOrKinematicObject()) body->activate(true);
      }
      // True continues the search; false would stop at the first object.
      return true;
    }
  } waker;
  waker.self = &object;
  btVector3 lo, hi;
  object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
  // Widened on each side by twice the contact offset, so bodies that rest beside the object with a
  // small gap are reached too.
  const btVector3 pad(CONTACT_OFFSET * 2, CONTACT_OFFSET * 2, CONTACT_OFFSET * 2);
  _broadphase->aabbTest(lo - pad, hi + pad, waker);
}

// ---- bodies ------------------------------------------------------------------------------

void PhysicsWorld::RebuildBody(Rigidbody& rb) {
  BodyState& st = *rb._state;
  Transform* t = rb.transform();
  // Colliders whose data no longer make a shape drop out of the body.
  for (Collider* c : std::vector<Collider*>(st.colliders)) {
    if (!EnsureShape(*c)) {
      // Erasing from the list is why the loop runs over a copy.
      EraseValue(st.colliders, c);
      c->_state->owner = nullptr;
      c->_state->placement = ColliderState::Placement::Unusable;
      Log::Error("{} on '{}' has no usable shape (check its size, radius or points); it does not collide",
                 c->TypeName(), c->gameObject()->path());
    }
  }
  const btTransform objectPose = ObjectPose(*t);
  const btTransform objectInverse = objectPose.inverse();
  const bool kinematic = rb._isKinematic;
  const btScalar mass = rb._mass;

  btCollisionShape* shape = nullptr;
  btVector3 inertia(0, 0, 0);
  btTransform com = btTransform::getIdentity();
  float friction = 0, restitution = 0, rolling = 0;
  // Bullet has one friction and one restitution per body, so the colliders' values are averaged:
  // 0.2 and 0.6 give 0.4. For rolling resistance the largest wins.
  for (Collider* c : st.colliders) {
    friction += c->_friction;
    restitution += c->_bounciness;
    rolling = std::max(rolling, c->rollingResistance());
  }
  if (!st.colliders.empty()) {
    friction /= static_cast<float>(st.colliders.size());
    restitution /= static_cast<float>(st.colliders.size());
  } else {
    friction = 0.6f;
  }

  if (st.colliders.empty()) {
    shape = _emptyShape.get();
    // A solid ball of 0.5 m radius: something sensible to spin.
    inertia = btVector3(1, 1, 1) * (0.1f * mass);
    if (st.compound) _retiredCompounds.push_back(std::move(st.compound));
  } else if (st.colliders.size() == 1) {
    Collider* c = st.colliders[0];
    // A single collider needs no compound: its centre becomes the centre of mass and its shape is
    // used as it is, which makes the local frame the identity.
    com = objectInverse * ColliderFrame(*c);
    shape = c->_state->shape.get();
    shape->calculateLocalInertia(mass, inertia);
    c->_state->localFrame = btTransform::getIdentity();
    // Retired, not freed: the Bullet body points at the old compound until setCollisionShape
    // below, and Sync frees it at the end.
    if (st.compound) _retiredCompounds.push_back(std::move(st.compound));
  } else {
    const size_t n = st.colliders.size();
    std::vector<btTransform> rel(n);
    std::vector<btScalar> masses(n);
    float totalVolume = 0;
    for (size_t i = 0; i < n; ++i) {
      Collider* c = st.colliders[i];
      rel[i] = objectInverse * ColliderFrame(*c);
      // The volume serves as a weight first. The floor keeps the total above zero for the division
      // that follows.
      masses[i] = std::max(c->Volume(c->_state->shapeScale), 1e-9f);
      totalVolume += masses[i];
    }
    // A temporary compound in the object's space, used just to find the mass centre and the
    // principal axes.
    btCompoundShape probe(false, static_cast<int>(n));
    for (size_t i = 0; i < n; ++i) {
      // Mass is shared by volume: 10 kg over volumes 1 and 3 gives 2.5 kg and 7.5 kg.
      masses[i] = mass * masses[i] / totalVolume;
      probe.addChildShape(rel[i], st.colliders[i]->_state->shape.get());
    }
    btTransform principal;
    probe.calculatePrincipalAxisTransform(masses.data(), principal, inertia);
    // Above eight children the compound gets a tree over their bounds, which costs upkeep but
    // saves testing each child.
    auto compound = std::make_unique<btCompoundShape>(n > 8, static_cast<int>(n));
    const btTransform principalInverse = principal.inverse();
    for (size_t i = 0; i < n; ++i) {
      // Children are stored relative to the principal frame, which puts the compound's origin at
      // the centre of mass and makes the inertia a plain diagonal.
      const btTransform local = principalInverse * rel[i];
      compound->addChildShape(local, st.colliders[i]->_state->shape.get());
      st.colliders[i]->_state->localFrame = local;
    }
    com = principal;
    if (st.compound) _retiredCompounds.push_back(std::move(st.compound));
    st.compound = std::move(compound);
    shape = st.compound.get();
  }

  // Constraint frames are relative to the centre of mass. A new generation number tells
  // SyncConstraint that those built on the old frame are stale.
  if (!SameFrame(com, st.comFrame) || st.generation == 0) ++st.generation;
  _constraintsDirty = true;
  st.comFrame = com;
  st.comFrameInverse = com.inverse();
  st.comIsIdentity = com.getOrigin() == btVector3(0, 0, 0) && com.getBasis() == btMatrix3x3::getIdentity();
  btRigidBody& body = *st.body;
  // A compound is made anew in each rebuild and so counts as changed; a lone or empty shape does
  // when the pointer differs.
  const bool shapeChanged = body.getCollisionShape() != shape || st.compound.get() == shape;
  body.setCollisionShape(shape);
  if (kinematic) {
    // Mass zero is how Bullet marks a body that forces cannot move. setMassProps also sets or
    // clears the static flag, so ApplyBodySettings has to correct the flags afterwards.
    body.setMassProps(0, btVector3(0, 0, 0));
  } else {
    body.setMassProps(mass, inertia);
  }
  body.setFriction(friction);
  body.setRestitution(restitution);
  body.setRollingFriction(rolling);
  // Set before ApplyBodySettings, which goes by this value and not by the component's.
  st.builtKinematic = kinematic;
  ApplyBodySettings(rb);
  body.updateInertiaTensor();

  const btTransform pose = objectPose * com;
  body.setWorldTransform(pose);
  // Both poses are set alike, so the jump is not read as motion when a kinematic body's velocity
  // is derived.
  body.setInterpolationWorldTransform(pose);
  st.stamp = t->changeStamp();
  for (Collider* c : st.triggers) {
    ColliderState& cs = *c->_state;
    // The centre of mass may have moved, so the triggers' offsets are taken again from the new
    // pose.
    cs.localFrame = pose.inverse() * ColliderFrame(*c);
    cs.followedKnown = false;
    if (cs.object) cs.object->setWorldTransform(pose * cs.localFrame);
  }

  // The handle is filled in before the body is added or refreshed, because PairFilter reads it as
  // the pairs form.
  st.handle.dynamic = !kinematic;
  st.handle.layer = rb.gameObject()->layer();
  st.handle.collisionGroup = rb._collisionGroup;
  if (!st.inBulletWorld) {
    _world->addRigidBody(&body);
    st.inBulletWorld = true;
  } else if (shapeChanged || st.needsReAdd) {
    // Shape or filter inputs changed: Bullet's cached pairs are stale.
    RefreshProxy(body);
  }
  if (!kinematic) body.activate(true);
  st.dirty = false;
  st.needsReAdd = false;
  _aabbsStale = true;
}

void PhysicsWorld::ApplyBodySettings(Rigidbody& rb) {
  BodyState& st = *rb._state;
  btRigidBody& body = *st.body;
  // Reads the mode the body was last built with. A switch of the component's mode takes a rebuild,
  // since the mass has to change with it.
  const bool kinematic = st.builtKinematic;
  int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  body.setCollisionFlags(flags);
  // Kinematic bodies sleep too once they have not moved for Bullet's sleep delay (a standing
  // enemy's body and hit zone); every move wakes them (SyncBodyPose).
  if (_settings.neverSleep) {
    body.forceActivationState(DISABLE_DEACTIVATION);
  } else if (body.getActivationState() == DISABLE_DEACTIVATION) {
    // Lets a body sleep again after neverSleep is turned off; the timer restarts so it does not
    // drop off at once.
    body.forceActivationState(ACTIVE_TAG);
    body.setDeactivationTime(0);
  }
  // Drag d (1/s) decays speed as e^(-d·t); Bullet scales velocity by (1 - damping)^dt.
  body.setDamping(1.0f - std::exp(-std::max(rb._drag, 0.0f)), 1.0f - std::exp(-std::max(rb._angularDrag, 0.0f)));
  // A factor of 0 blocks motion on that world axis and 1 leaves it free: FreezePositionY alone
  // gives (1, 0, 1).
  const auto frozen = [&](RigidbodyConstraints f) { return HasAny(rb._constraints, f) ? 0.0f : 1.0f; };
  body.setLinearFactor(btVector3(frozen(RigidbodyConstraints::FreezePositionX), frozen(RigidbodyConstraints::FreezePositionY),
                                 frozen(RigidbodyConstraints::FreezePositionZ)));
  body.setAngularFactor(btVector3(frozen(RigidbodyConstraints::FreezeRotationX), frozen(RigidbodyConstraints::FreezeRotationY),
                                  frozen(RigidbodyConstraints::FreezeRotationZ)));
  // The factors scale later changes, so speed already held along a newly frozen axis is removed
  // here.
  body.setLinearVelocity(body.getLinearVelocity() * body.getLinearFactor());
  body.setAngularVelocity(body.getAngularVelocity() * body.getAngularFactor());
  if (rb._useGravity && !kinematic) {
    // Bullet turns this acceleration into a force using the body's mass, so the mass must be set
    // before this runs.
    body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(ToBt(_gravity));
  } else {
    // Without the flag the world would give the body its own gravity again when that is set or the
    // body is added.
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(btVector3(0, 0, 0));
  }
  if (rb._collisionDetectionMode != CollisionDetectionMode::Discrete && !kinematic) {
    btVector3 lo, hi;
    body.getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 extent = hi - lo;
    // For a thinnest side of 0.3 m the sweep starts above 0.099 m of travel per step and uses a
    // sphere of radius 0.12 m. The floor of 0.01 keeps both values above zero for flat shapes.
    const float smallest = std::max(std::min({extent.x(), extent.y(), extent.z()}), 0.01f);
    // Sweep once the body moves more than a third of its thinnest size in a step.
    body.setCcdMotionThreshold(smallest * 0.33f);
    body.setCcdSweptSphereRadius(smallest * 0.4f);
  } else {
    // A threshold of zero turns the sweep off in Bullet.
    body.setCcdMotionThreshold(0);
    body.setCcdSweptSphereRadius(0);
  }
  st.handle.collisionGroup = rb._collisionGroup;
  // Triggers filter with their body's group, so their handles are kept equal to it.
  for (Collider* c : st.triggers) c->_state->handle.collisionGroup = rb._collisionGroup;
}

void PhysicsWorld::SyncBodyPose(Rigidbody& rb) {
  BodyState& st = *rb._state;
  btRigidBody& body = *st.body;
  const Transform* t = rb.transform();
  const bool kinematic = st.builtKinematic;
  // WriteBack records the stamp after its own writes, so a difference here means something else
  // moved the object since.
  if (t->changeStamp() != st.stamp) {
    st.stamp = t->changeStamp();
    // The transform describes the object; Bullet wants the centre of mass, hence the product.
    const btTransform pose = ObjectPose(*t) * st.comFrame;
    // A kinematic body's velocity is derived from the move during the step.
    body.setWorldTransform(pose);
    if (!kinematic) body.setInterpolationWorldTransform(pose);
    body.activate(true);
    const int depth = Depth(t);
    // A changed depth means the object was re-parented. The sort waits until Sync has finished
    // looping over _bodies.
    if (depth != st.depth) {
      st.depth = depth;
      _bodiesNeedSort = true;
    }
    _aabbsStale = true;
  }
  if (st.hasMovePosition || st.hasMoveRotation) {
    // Starts from the body's present pose, so a request for position alone keeps the rotation, and
    // the other way round.
    btTransform objectPose = st.ObjectPose();
    if (st.hasMovePosition) objectPose.setOrigin(ToBt(st.movePosition));
    if (st.hasMoveRotation) objectPose.setRotation(ToBt(st.moveRotation));
    body.setWorldTransform(objectPose * st.comFrame);
    body.activate(true);
    // A dynamic body jumps at once and its transform is written here. A kinematic one keeps the
    // request until WriteBack, because Bullet carries out the move during the step and derives a
    // velocity from it.
    if (!kinematic) {
      body.setInterpolationWorldTransform(body.getWorldTransform());
      st.hasMovePosition = st.hasMoveRotation = false;
      rb.transform()->SetPositionAndRotation(ToVec3(objectPose.getOrigin()), ToQuat(objectPose.getRotation()));
      // Recorded after the write, otherwise the next sync would take it for a move by game code
      // and teleport the body again.
      st.stamp = rb.transform()->changeStamp();
    }
    _aabbsStale = true;
  }
  if (rb.gameObject()->layer() != st.handle.layer) {
    st.handle.layer = rb.gameObject()->layer();
    // The layer is part of the pair filter, so cached pairs have to be decided anew.
    RefreshProxy(body);
  }
}

void PhysicsWorld::SyncColliderPose(Collider& c) {
  ColliderState& st = *c._state;
  using P = ColliderState::Placement;
  if (st.placement == P::Pending || st.placement == P::Unusable) return;
  const Transform* t = c.transform();
  // The stamp also changes when a parent moves, so this is true for the child colliders of a body
  // that game code moved.
  const bool moved = t->changeStamp() != st.stamp;
  if (moved) {
    st.stamp = t->changeStamp();
    // A collider on its body's own object cannot have left it: the walk up is for the others.
    const bool onOwner = st.owner && st.owner->gameObject() == c.gameObject();
    if (!onOwner && FindAttachedBody(c) != st.owner) {
      // Re-parented under another body (or away from one).
      UnplaceCollider(c, false);
      // Placed at once, not queued. If the new owner is a body it is marked dirty, and the second
      // rebuild pass in Sync handles it.
      PlaceCollider(c);
      return;
    }
    if (t->lossyScale() != st.shapeScale) st.shapeDirty = true;
  }
  switch (st.placement) {
    case P::InBody: {
      BodyState& bs = *st.owner->_state;
      if (st.shapeDirty) {
        bs.dirty = true;
      } else if (moved && t != st.owner->transform()) {
        // When the whole body moves, a child collider moves with it and its offset stays the same.
        // Only a different offset makes the costly rebuild necessary.
        const btTransform bodyPose = ObjectPose(*st.owner->transform()) * bs.comFrame;
        if (!SameFrame(bodyPose.inverse() * ColliderFrame(c), st.localFrame)) bs.dirty = true;
      }
      break;
    }
    case P::Static:
      if (st.shapeDirty && !EnsureShape(c)) {
        UnplaceCollider(c, false);
        // Set after UnplaceCollider, which leaves the placement as Pending. It stays unusable
        // until its data changes.
        st.placement = P::Unusable;
        return;
      }
      if (moved) {
        // Woken at the old place, where something may have lost its support, and again at the new
        // one, where it may now be in the way.
        WakeBodiesTouching(*st.object);
        st.object->setWorldTransform(ColliderFrame(c));
        // Bullet is told not to refresh the bounds of resting objects, so a moved static has to be
        // updated by hand.
        _world->updateSingleAabb(st.object.get());
        WakeBodiesTouching(*st.object);
      }
      break;
    case P::Trigger:
      if (st.shapeDirty && !EnsureShape(c)) {
        UnplaceCollider(c, false);
        st.placement = P::Unusable;
        return;
      }
      if (st.owner) {
        BodyState& bs = *st.owner->_state;
        if (moved && t != st.owner->transform()) {
          const btTransform bodyPose = ObjectPose(*st.owner->transform()) * bs.comFrame;
          // The trigger was moved relative to its body, so the new offset is stored and its pose
          // is due to be written again.
          st.localFrame = bodyPose.inverse() * ColliderFrame(c);
          st.followedKnown = false;
        }
        const btTransform& bodyPose = bs.body->getWorldTransform();
        // Skips the product and the write while the body stands still. Comparing bits means a
        // skipped write would have given the same pose.
        if (!st.followedKnown || !SameBits(bodyPose, st.followedPose)) {
          st.object->setWorldTransform(bodyPose * st.localFrame);
          st.followedPose = bodyPose;
          st.followedKnown = true;
        }
        // Asleep with its body: its pairs with resting things cost nothing, and anything
        // moving into it is still found.
        if (bs.body->isActive() != st.object->isActive()) {
          if (bs.body->isActive()) {
            st.object->activate(true);
          } else {
            st.object->setActivationState(ISLAND_SLEEPING);
          }
        }
      } else if (moved) {
        st.object->setWorldTransform(ColliderFrame(c));
        _world->updateSingleAabb(st.object.get());
      }
      break;
    default:
      break;
  }
  if (st.object && c.gameObject()->layer() != st.handle.layer) {
    st.handle.layer = c.gameObject()->layer();
    // As for bodies, a new layer counts only once the pairs are filtered again.
    RefreshProxy(*st.object);
  }
}

// ---- constraints ----------------------------------------------------------------------

void PhysicsWorld::DestroyConstraint(ConstraintSource& s) {
  if (!s._constraint) return;
  // Bullet keeps a plain pointer to the constraint, so it is taken out of the world before it is
  // freed.
  _world->removeConstraint(s._constraint.get());
  s._constraint.reset();
  s._builtA = s._builtB = nullptr;
}

void PhysicsWorld::RemoveConstraintsOf(const BodyState& st) {
  // Makes the next Sync look at the sources again; a joint may by then find another body or be
  // left without one.
  _constraintsDirty = true;
  const btRigidBody* b = st.body.get();
  for (ConstraintSource* s : _sources)
    if (s->_constraint && (s->_builtA == b || s->_builtB == b)) DestroyConstraint(*s);
}

// Compares what the source wants with what was built, destroys a constraint that is stale or
// unwanted, and builds one if it is missing. Running it again without changes does nothing.
void PhysicsWorld::SyncConstraint(ConstraintSource& s) {
  Rigidbody* a = s.constraintBodyA();
  Rigidbody* b = s.constraintBodyB();
  const bool aReady = a && a->_state && a->_state->inBulletWorld;
  // No second body means the world, which is ready at once. A body that is named but not yet in
  // Bullet holds the joint back; its rebuild marks the constraints dirty, so it is tried again.
  const bool bReady = !b || (b->_state && b->_state->inBulletWorld);
  // The two sides must differ, as a constraint cannot tie a body to itself.
  const bool want = aReady && bReady && a != b && s.constraintWanted();
  btRigidBody* ba = aReady ? a->_state->body.get() : nullptr;
  btRigidBody* bb = (b && bReady) ? b->_state->body.get() : nullptr;
  if (s._constraint) {
    // Stale when settings changed, when either Bullet body is another one, or when a centre of
    // mass moved since the build.
    const bool stale = s._rebuild || ba != s._builtA || bb != s._builtB ||
                       (aReady && a->_state->generation != s._generationA) ||
                       (b && bReady && b->_state->generation != s._generationB);
    if (!want || stale) DestroyConstraint(s);
  }
  if (want && !s._constraint) {
    const btTransform toBodyB = b ? b->_state->comFrameInverse : btTransform::getIdentity();
    // Joint frames are given in object space and Bullet wants them from the centre of mass, so the
    // inverse offsets are handed over. The world side needs none.
    auto constraint = s.BuildConstraint(*ba, bb, a->_state->comFrameInverse, toBodyB);
    // A source may decline to build; it then stays without a constraint until something marks the
    // constraints dirty again.
    if (constraint) {
      _world->addConstraint(constraint.get(), s.disablesCollisionBetweenBodies());
      s._constraint = std::move(constraint);
      s._builtA = ba;
      s._builtB = bb;
      s._generationA = a->_state->generation;
      s._generationB = b ? b->_state->generation : 0;
    }
  }
  s._rebuild = false;
}

// ---- the step ---------------------------------------------------------------------------

void PhysicsWorld::Sync() {
  if (!_pending.empty()) {
    auto pending = std::move(_pending);
    _pending.clear();
    // Registration order, so objects enter Bullet in the same order on each run.
    std::sort(pending.begin(), pending.end(), [](const Collider* a, const Collider* b) { return a->_serial < b->_serial; });
    for (Collider* c : pending)
      if (c->_state && c->_state->placement == ColliderState::Placement::Pending) PlaceCollider(*c);
  }
  for (size_t i = 0; i < _bodies.size(); ++i)
    if (_bodies[i]->_state->dirty) RebuildBody(*_bodies[i]);
  // After the rebuild, because the pose written uses the body's current comFrame.
  for (size_t i = 0; i < _bodies.size(); ++i) SyncBodyPose(*_bodies[i]);
  if (_bodiesNeedSort) {
    _bodiesNeedSort = false;
    std::stable_sort(_bodies.begin(), _bodies.end(), [](const Rigidbody* x, const Rigidbody* y) {
      return x->_state->depth != y->_state->depth ? x->_state->depth < y->_state->depth
                                                  : x->_state->serial < y->_state->serial;
    });
  }
  // After the bodies, since a trigger takes its pose from its body's Bullet transform.
  for (size_t i = 0; i < _colliders.size(); ++i) SyncColliderPose(*_colliders[i]);
  // Collider moves may have re-placed colliders or changed a body's shape.
  if (!_pending.empty()) {
    auto pending = std::move(_pending);
    _pending.clear();
    for (Collider* c : pending)
      if (c->_state && c->_state->placement == ColliderState::Placement::Pending) PlaceCollider(*c);
  }
  // A second pass for bodies made dirty by the collider loop, so that none is stepped with an
  // outdated shape.
  for (size_t i = 0; i < _bodies.size(); ++i)
    if (_bodies[i]->_state->dirty) RebuildBody(*_bodies[i]);
  if (_filtersChanged) {
    // One refresh covers any number of layer matrix changes made since the last sync.
    _filtersChanged = false;
    for (Rigidbody* rb : _bodies)
      if (rb->_state->inBulletWorld) RefreshProxy(*rb->_state->body);
    for (Collider* c : _colliders)
      if (c->_state->object) RefreshProxy(*c->_state->object);
  }
  if (_constraintsDirty) {
    _constraintsDirty = false;
    for (size_t i = 0; i < _sources.size(); ++i) SyncConstraint(*_sources[i]);
  }
  // Freed only now, after the rebuilds, when no body points at the old shapes any more.
  _retiredShapes.clear();
  _retiredCompounds.clear();
}

void PhysicsWorld::SyncTransforms() {
  Sync();
  if (_aabbsStale) {
    // For callers that want moves applied immediately: it also brings the bounds up to date, so
    // queries after it find objects at their new places.
    _world->updateAabbs();
    _aabbsStale = false;
  }
}

void PhysicsWorld::OnPhysicsStep(float dt) {
  Sync();
  for (Rigidbody* rb : _bodies) {
    BodyState& st = *rb->_state;
    // Kept from before the solver changes them, because contact events report the speed at which
    // things met, not the speed after the bounce.
    st.previousLinearVelocity = st.body->getLinearVelocity();
    st.previousAngularVelocity = st.body->getAngularVelocity();
    // A body may fall asleep during the step. Remembering that it was awake lets WriteBack still
    // write its last movement.
    st.activeBeforeStep = st.body->isActive();
  }
  // With zero substeps Bullet advances by exactly dt in one step, without accumulating or
  // interpolating time.
  _world->stepSimulation(dt, 0);
  WriteBack();
  // Only gathers the contacts; game code hears of them in OnPhysicsStepDone, when this step's
  // poses are already in the transforms.
  _contacts->Collect(*_dispatcher);
  // The bounds belong to the poses before the step, so the next query refreshes them.
  _aabbsStale = true;
}

void PhysicsWorld::WriteBack() {
  // Bodies often share a parent (a puppet's limbs): its inverse is computed once.
  const Transform* parent = nullptr;
  uint64_t parentStamp = 0;
  Mat4 parentInverse(1.0f);
  Quat parentInverseRotation(1, 0, 0, 0);
  auto write = [&](Transform* t, const btTransform& pose) {
    const Vec3 p = ToVec3(pose.getOrigin());
    const Quat q = ToQuat(pose.getRotation());
    const Transform* up = t->parent();
    if (!up) {
      t->SetPositionAndRotation(p, q);
      return;
    }
    // The stamp is compared as well as the pointer: the parent may itself be a body written
    // earlier in this loop, which would make the cached inverse wrong.
    if (up != parent || up->changeStamp() != parentStamp) {
      parent = up;
      parentStamp = up->changeStamp();
      parentInverse = up->worldToLocalMatrix();
      parentInverseRotation = glm::inverse(up->rotation());
    }
    // Position goes through the full inverse matrix, which undoes the parent's scale too; rotation
    // needs just the inverse rotation.
    t->SetLocalPositionAndRotation(Vec3(parentInverse * Vec4(p, 1.0f)), parentInverseRotation * q);
  };
  for (Rigidbody* rb : _bodies) {
    BodyState& st = *rb->_state;
    st.written = false;
    Transform* t = rb->transform();
    if (st.builtKinematic) {
      // A kinematic body is led by its transform, so it is written only when a move was requested,
      // and the request ends here.
      if (st.hasMovePosition || st.hasMoveRotation) {
        write(t, st.ObjectPose());
        st.hasMovePosition = st.hasMoveRotation = false;
        st.written = true;
      }
    } else if (st.activeBeforeStep || st.body->isActive()) {
      // ObjectPose gives the object's pose, not that of the centre of mass. A body asleep before
      // and after the step is skipped, which leaves its stamp unchanged.
      write(t, st.ObjectPose());
      st.written = true;
    }
  }
  // Stamps after every write: a parent's write moves its children's transforms too.
  for (Rigidbody* rb : _bodies) {
    BodyState& st = *rb->_state;
    if (!st.written) continue;
    st.stamp = rb->transform()->changeStamp();
    // The colliders moved with the body by this class's own write, so their stamps are renewed
    // too. Otherwise the next sync would examine each one as if game code had moved it.
    for (Collider* c : st.colliders) c->_state->stamp = c->transform()->changeStamp();
    for (Collider* c : st.triggers) c->_state->stamp = c->transform()->changeStamp();
  }
}

void PhysicsWorld::OnPhysicsStepDone() { _contacts->Deliver(); }

void PhysicsWorld::OnDumpState(nlohmann::json& state) {
  state["physics"] = {{"bodies", bodyCount()},
                      {"awakeBodies", awakeBodyCount()},
                      {"collisionObjects", collisionObjectCount()},
                      {"constraints", constraintCount()},
                      {"touchingPairs", _contacts->touchingPairCount()}};
}

int PhysicsWorld::bodyCount() const {
  int n = 0;
  for (const Rigidbody* rb : _bodies) n += rb->_state->inBulletWorld ? 1 : 0;
  return n;
}

// Counts simulated bodies only; kinematic ones are left out even while awake.
int PhysicsWorld::awakeBodyCount() const {
  int n = 0;
  for (const Rigidbody* rb : _bodies)
    n += rb->_state->inBulletWorld && !rb->_state->builtKinematic && rb->_state->body->isActive() ? 1 : 0;
  return n;
}

int PhysicsWorld::collisionObjectCount() const { return _world->getNumCollisionObjects(); }
int PhysicsWorld::constraintCount() const { return _world->getNumConstraints(); }

// ---- queries ------------------------------------------------------------------------------

void PhysicsWorld::PrepareQueries() {
  // With automatic sync off, a query sees the world as of the last sync, even if transforms have
  // moved since.
  if (_autoSyncTransforms) Sync();
  if (_aabbsStale) {
    _world->updateAabbs();
    _aabbsStale = false;
  }
}

bool PhysicsWorld::AcceptsQuery(const PhysicsObject& o, const Collider* c, uint32_t layerMask,
                                QueryTriggerInteraction q) const {
  if (o.kind == PhysicsObject::Kind::Trigger) {
    // A query's own setting wins; UseGlobal falls back to the world's.
    const bool hit = q == QueryTriggerInteraction::UseGlobal ? _queriesHitTriggers : q == QueryTriggerInteraction::Collide;
    if (!hit) return false;
  }
  if (!c) return true;  // the collider is checked once the child is known
  // Tests the layer of the collider's own object, which may differ from the layer its body
  // collides with.
  return (layerMask & (1u << c->gameObject()->layer())) != 0;
}

namespace {

struct RayCallback final : btCollisionWorld::RayResultCallback {
  const PhysicsWorld* world;
  uint32_t mask;
  QueryTriggerInteraction triggers;
  // False keeps just the nearest hit; true collects the hits for RaycastAll.
  bool all = false;
  Collider* collider = nullptr;
  btVector3 normal{0, 1, 0};
  struct Hit {
    Collider* collider;
    btScalar fraction;
    btVector3 normal;
  };
  std::vector<Hit> hits;
  std::function<bool(const PhysicsObject&, const Collider*)> accepts;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const PhysicsObject* h = HandleOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
    // At this stage a body's struck collider is not known, so null is passed and the layer test
    // waits for addSingleResult.
    return h && accepts(*h, h->kind == PhysicsObject::Kind::Body ? nullptr : h->collider);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    const PhysicsObject* h = HandleOf(r.m_collisionObject);
    // For a compound Bullet reports the child's index in this field; -1 stands for a shape without
    // children.
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = h ? h->ColliderFor(child) : nullptr;
    // Returning the unchanged fraction goes on with the ray, so a rejected collider does not hide
    // what lies behind it.
    if (!c || !accepts(*h, c)) return m_closestHitFraction;
    const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                           : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    if (all) {
      hits.push_back({c, r.m_hitFraction, n});
      m_collisionObject = r.m_collisionObject;
      // The fraction is not shortened, so farther objects are still reported.
      return m_closestHitFraction;
    }
    // Shortening the ray makes Bullet skip whatever lies beyond this hit.
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    collider = c;
    normal = n;
    return r.m_hitFraction;
  }
};

struct SweepCallback final : btCollisionWorld::ConvexResultCallback {
  std::function<bool(const PhysicsObject&, const Collider*)> accepts;
  Collider* collider = nullptr;
  btVector3 normal{0, 1, 0};
  btVector3 point{0, 0, 0};

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const PhysicsObject* h = HandleOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
    return h && accepts(*h, h->kind == PhysicsObject::Kind::Body ? nullptr : h->collider);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    const PhysicsObject* h = HandleOf(r.m_hitCollisionObject);
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = h ? h->ColliderFor(child) : nullptr;
    if (!c || !accepts(*h, c)) return m_closestHitFraction;
    // Keeps the earlier hit on a tie or when this one is farther along.
    if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    collider = c;
    normal = normalInWorldSpace ? r.m_hitNormalLocal
                                : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // In spite of the field's name Bullet gives this point in world space, so it is not
    // transformed.
    point = r.m_hitPointLocal;
    return r.m_hitFraction;
  }
};

struct OverlapCallback final : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* query = nullptr;
  std::function<bool(const PhysicsObject&, const Collider*)> accepts;
  std::vector<Collider*>* out = nullptr;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const PhysicsObject* h = HandleOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
    return h && accepts(*h, h->kind == PhysicsObject::Kind::Body ? nullptr : h->collider);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    // Bullet also reports points that are close but still apart; a positive distance means there
    // is no overlap.
    if (cp.getDistance() > 0) return 0;
    // The query object can come on either side, and the child index has to be taken from the other
    // one.
    const bool queryFirst = w0->getCollisionObject() == query;
    const btCollisionObject* other = queryFirst ? w1->getCollisionObject() : w0->getCollisionObject();
    const PhysicsObject* h = HandleOf(other);
    Collider* c = h ? h->ColliderFor(queryFirst ? index1 : index0) : nullptr;
    // A collider may be added once per contact point; Overlap removes the repeats.
    if (c && accepts(*h, c)) out->push_back(c);
    return 0;
  }
};

float QueryLength(float maxDistance) {
  // The negated test also turns NaN into zero, which the callers treat as no hit.
  if (!(maxDistance > 0)) return 0;
  return std::min(maxDistance, MAX_QUERY_DISTANCE);
}

}  // namespace

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit* hit,
                           uint32_t layerMask, QueryTriggerInteraction triggers) {
  const float len = glm::length(direction);
  const float distance = QueryLength(maxDistance);
  // A direction this short cannot be normalized, so the query reports no hit.
  if (len < 1e-9f || distance <= 0) return false;
  PrepareQueries();
  // Unit length makes the result metres: direction (0, 0, 2) with a limit of 10 casts 10 m, and a
  // hit at fraction 0.3 is 3 m away.
  const Vec3 dir = direction / len;
  const btVector3 from = ToBt(origin), to = ToBt(origin + dir * distance);
  RayCallback cb;
  cb.world = this;
  cb.accepts = [&](const PhysicsObject& o, const Collider* c) { return AcceptsQuery(o, c, layerMask, triggers); };
  _world->rayTest(from, to, cb);
  if (!cb.collider) return false;
  if (hit) {
    hit->distance = cb.m_closestHitFraction * distance;
    hit->point = origin + dir * hit->distance;
    hit->normal = glm::normalize(ToVec3(cb.normal));
    hit->collider = Ref<Collider>(cb.collider);
  }
  return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                 uint32_t layerMask, QueryTriggerInteraction triggers) {
  std::vector<RaycastHit> out;
  const float len = glm::length(direction);
  const float distance = QueryLength(maxDistance);
  if (len < 1e-9f || distance <= 0) return out;
  PrepareQueries();
  const Vec3 dir = direction / len;
  RayCallback cb;
  cb.world = this;
  cb.all = true;
  cb.accepts = [&](const PhysicsObject& o, const Collider* c) { return AcceptsQuery(o, c, layerMask, triggers); };
  _world->rayTest(ToBt(origin), ToBt(origin + dir * distance), cb);
  // Bullet reports hits in no useful order. Nearest comes first, and equal distances go by
  // registration so that runs repeat.
  std::stable_sort(cb.hits.begin(), cb.hits.end(), [](const auto& a, const auto& b) {
    return a.fraction != b.fraction ? a.fraction < b.fraction : a.collider->_serial < b.collider->_serial;
  });
  for (const auto& h : cb.hits) {
    RaycastHit r;
    r.distance = h.fraction * distance;
    r.point = origin + dir * r.distance;
    r.normal = glm::normalize(ToVec3(h.normal));
    r.collider = Ref<Collider>(h.collider);
    out.push_back(r);
  }
  return out;
}

bool PhysicsWorld::SphereCast(const Vec3& origin, float radius, const Vec3& direction, float maxDistance,
                              RaycastHit* hit, uint32_t layerMask, QueryTriggerInteraction triggers) {
  const float len = glm::length(direction);
  const float distance = QueryLength(maxDistance);
  // The negated test rejects a NaN radius along with zero and negative ones.
  if (len < 1e-9f || distance <= 0 || !(radius > 0)) return false;
  PrepareQueries();
  const Vec3 dir = direction / len;
  btSphereShape sphere(radius);
  btTransform from = btTransform::getIdentity(), to = btTransform::getIdentity();
  from.setOrigin(ToBt(origin));
  to.setOrigin(ToBt(origin + dir * distance));
  SweepCallback cb;
  cb.accepts = [&](const PhysicsObject& o, const Collider* c) { return AcceptsQuery(o, c, layerMask, triggers); };
  _world->convexSweepTest(&sphere, from, to, cb);
  if (!cb.collider) return false;
  if (hit) {
    // How far the sphere's centre travelled, not the distance from the origin to the contact
    // point.
    hit->distance = cb.m_closestHitFraction * distance;
    hit->point = ToVec3(cb.point);
    hit->normal = glm::normalize(ToVec3(cb.normal));
    hit->collider = Ref<Collider>(cb.collider);
  }
  return true;
}

void PhysicsWorld::Overlap(btCollisionShape& shape, const btTransform& pose, uint32_t layerMask,
                           QueryTriggerInteraction triggers, std::vector<Collider*>& out) {
  PrepareQueries();
  // A temporary object that is not added to the world, so it needs no handle and leaves no pairs
  // behind.
  btCollisionObject query;
  query.setCollisionShape(&shape);
  query.setWorldTransform(pose);
  OverlapCallback cb;
  cb.query = &query;
  cb.out = &out;
  cb.accepts = [&](const PhysicsObject& o, const Collider* c) { return AcceptsQuery(o, c, layerMask, triggers); };
  // Entries the caller already had are neither sorted nor removed.
  const size_t start = out.size();
  _world->contactTest(&query, cb);
  // Sorting puts repeats of a collider side by side, which unique needs, and gives the results in
  // registration order.
  std::sort(out.begin() + static_cast<long>(start), out.end(),
            [](const Collider* a, const Collider* b) { return a->_serial < b->_serial; });
  out.erase(std::unique(out.begin() + static_cast<long>(start), out.end()), out.end());
}

void PhysicsWorld::OverlapSphere(const Vec3& center, float radius, uint32_t layerMask, QueryTriggerInteraction triggers,
                                 std::vector<Collider*>& out) {
  // No volume, no overlap: the list is left as it was.
  if (!(radius > 0)) return;
  btSphereShape sphere(radius);
  btTransform pose = btTransform::getIdentity();
  pose.setOrigin(ToBt(center));
  Overlap(sphere, pose, layerMask, triggers, out);
}

void PhysicsWorld::OverlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& orientation, uint32_t layerMask,
                              QueryTriggerInteraction triggers, std::vector<Collider*>& out) {
  // Negative half extents are read as their size; a box that is flat on any axis finds nothing.
  const Vec3 h = glm::abs(halfExtents);
  if (!(h.x > 0 && h.y > 0 && h.z > 0)) return;
  btBoxShape box(ToBt(h));
  // The margin shrinks with the box: a thinnest half extent of 0.05 gives 0.01, and from 0.2
  // upwards it stays at 0.04.
  box.setMargin(std::min(0.04f, 0.2f * std::min({h.x, h.y, h.z})));
  Overlap(box, ToBt(center, orientation), layerMask, triggers, out);
}

}  // namespace engine
