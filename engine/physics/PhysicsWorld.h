#pragma once
// The simulation: a Bullet dynamics world stepped at the engine's fixed step. Components
// register here while active; structural changes (new colliders, re-parenting, shape edits)
// are applied at one point before each step and before queries, never inside Bullet.
// Contacts found in a step are buffered and delivered after it, in registration order.
//
// Game code talks to Physics (queries, layer matrix) and to the components; this class is
// what they talk to.

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btDbvtBroadphase;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
class btCollisionObject;
class btCollisionShape;
class btCompoundShape;
class btEmptyShape;
class btTransform;
class btVector3;
struct btBroadphaseProxy;

namespace engine {

class BodyPool;
class Collider;
class ConstraintSource;
class ContactTracker;
class Rigidbody;
struct BodyState;
struct PhysicsObject;

class PhysicsWorld : public EngineSystem {
 public:
  static constexpr float DEFAULT_GRAVITY_Y = -9.81f;  // m/s²
  // Metres: surfaces closer than this count as touching for collision events.
  static constexpr float CONTACT_OFFSET = 0.01f;

  PhysicsWorld();
  ~PhysicsWorld() override;
  // The running engine's physics world, or null.
  static PhysicsWorld* Instance();

  const char* SystemName() const override { return "PhysicsWorld"; }
  void OnPhysicsStep(float fixedDeltaTime) override;
  void OnPhysicsStepDone() override;
  void OnSceneActivated(Scene& scene) override;
  void OnDumpState(nlohmann::json& state) override;

  // Sleep thresholds, the never-sleep switch and solver passes; a scene activating sets its
  // own (or the defaults). Applies to every body at once.
  const PhysicsSettings& settings() const { return _settings; }
  void SetSettings(const PhysicsSettings& settings);

  Vec3 gravity() const { return _gravity; }
  void SetGravity(const Vec3& metresPerSecondSquared);

  // Layer collision matrix (symmetric); every pair collides by default.
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;
  // Bit mask of the layers `layer` collides with.
  uint32_t GetLayerCollisionMask(int layer) const;
  // Stops (or restores) contacts between two particular colliders.
  void IgnoreCollision(const Collider& a, const Collider& b, bool ignore);
  bool GetIgnoreCollision(const Collider& a, const Collider& b) const;

  bool queriesHitTriggers() const { return _queriesHitTriggers; }
  void SetQueriesHitTriggers(bool hit) { _queriesHitTriggers = hit; }
  // Queries first apply moves made by code since the last step (default on).
  bool autoSyncTransforms() const { return _autoSyncTransforms; }
  void SetAutoSyncTransforms(bool sync) { _autoSyncTransforms = sync; }
  // Applies pending structural changes and moves made by code now.
  void SyncTransforms();

  bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit* hit, uint32_t layerMask,
               QueryTriggerInteraction triggers);
  std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask,
                                     QueryTriggerInteraction triggers);
  bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, float maxDistance, RaycastHit* hit,
                  uint32_t layerMask, QueryTriggerInteraction triggers);
  // Colliders overlapping the volume, in registration order, each once.
  void OverlapSphere(const Vec3& center, float radius, uint32_t layerMask, QueryTriggerInteraction triggers,
                     std::vector<Collider*>& out);
  void OverlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& orientation, uint32_t layerMask,
                  QueryTriggerInteraction triggers, std::vector<Collider*>& out);

  // Diagnostics and tests.
  int bodyCount() const;            // rigid bodies in the Bullet world
  int collisionObjectCount() const;  // every Bullet collision object (bodies, statics, triggers)
  int constraintCount() const;
  int awakeBodyCount() const;
  // The Bullet world itself, for benchmarks and tests that compare against raw Bullet.
  btDiscreteDynamicsWorld& bulletWorld() { return *_world; }
  // Settings every Bullet world of the game uses (solver, sleeping, combine rules).
  static void ConfigureBulletWorld(btDiscreteDynamicsWorld& world, const PhysicsSettings& settings = {});
  static void ConfigureBulletBody(btCollisionObject& object, const PhysicsSettings& settings = {});

  // ---- component registration (called by the components) ----------------------------
  void AddRigidbody(Rigidbody& body);
  void RemoveRigidbody(Rigidbody& body);
  void RigidbodyChanged(Rigidbody& body, bool needsReAdd);
  // Drag, gravity, freezes, collision detection: applied at once when the body is built.
  void RigidbodySettingsChanged(Rigidbody& body);
  // The nearest enabled Rigidbody at or above the collider's object, or null.
  Rigidbody* AttachedRigidbody(const Collider& collider) const;
  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  void ColliderShapeChanged(Collider& collider);
  void ColliderTriggerChanged(Collider& collider);
  void ColliderMaterialChanged(Collider& collider);
  void ForgetCollider(const Collider& collider);  // destroyed: drop its ignore pairs
  void AddConstraintSource(ConstraintSource& source);
  void ConstraintSourceChanged() { _constraintsDirty = true; }
  void RemoveConstraintSource(ConstraintSource& source);

  // Filter used by Bullet's pair cache and by queries.
  bool ShouldCollide(const PhysicsObject& a, const PhysicsObject& b) const;

 private:
  bool AllPairsIgnored(const PhysicsObject& a, const PhysicsObject& b) const;

 private:
  friend class ContactTracker;
  void Sync();
  void PlaceCollider(Collider& c);
  void UnplaceCollider(Collider& c, bool toPending);
  void RebuildBody(Rigidbody& rb);
  void ApplyBodySettings(Rigidbody& rb);
  void SyncBodyPose(Rigidbody& rb);
  void SyncColliderPose(Collider& c);
  void SyncConstraint(ConstraintSource& s);
  void DestroyConstraint(ConstraintSource& s);
  void RemoveConstraintsOf(const BodyState& st);
  void WriteBack();
  bool EnsureShape(Collider& c);
  void AddLooseObject(Collider& c);
  void RemoveLooseObject(Collider& c);
  void RemoveFromBulletWorld(btCollisionObject& object);
  void WakeBodiesTouching(btCollisionObject& object);
  void RefreshProxy(btCollisionObject& object);
  void InsertBodySorted(Rigidbody& rb);
  void PrepareQueries();
  Rigidbody* FindAttachedBody(const Collider& c) const;
  bool AcceptsQuery(const PhysicsObject& o, const Collider* c, uint32_t layerMask, QueryTriggerInteraction q) const;
  void Overlap(btCollisionShape& shape, const btTransform& pose, uint32_t layerMask, QueryTriggerInteraction triggers,
               std::vector<Collider*>& out);

  std::unique_ptr<BodyPool> _bodyPool;  // first: outlives every body
  std::unique_ptr<btDefaultCollisionConfiguration> _configuration;
  std::unique_ptr<btCollisionDispatcher> _dispatcher;
  std::unique_ptr<btDbvtBroadphase> _broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
  std::unique_ptr<btDiscreteDynamicsWorld> _world;
  struct PairFilter;
  std::unique_ptr<PairFilter> _filter;
  std::unique_ptr<btEmptyShape> _emptyShape;
  std::unique_ptr<ContactTracker> _contacts;
  // Shapes replaced during a sync, kept until every body points at the new ones.
  std::vector<std::unique_ptr<btCollisionShape>> _retiredShapes;
  std::vector<std::unique_ptr<btCompoundShape>> _retiredCompounds;

  std::vector<Rigidbody*> _bodies;        // write-back order: depth, then registration
  std::vector<Collider*> _colliders;      // registration order
  std::vector<Collider*> _pending;        // waiting for placement
  std::vector<ConstraintSource*> _sources;  // registration order
  uint32_t _nextBodySerial = 1;
  uint32_t _nextColliderSerial = 1;
  std::array<uint32_t, Layers::COUNT> _layerMasks;
  using IgnoredPair = std::pair<uint64_t, uint64_t>;  // collider ids, smaller first
  struct IgnoredPairHash {
    size_t operator()(const IgnoredPair& p) const noexcept;
  };
  std::unordered_set<IgnoredPair, IgnoredPairHash> _ignoredPairs;
  // How many ignored pairs each collider id is part of: the pair filter looks a pair up only
  // when every collider on both sides is ignored with something.
  std::unordered_map<uint64_t, uint32_t> _ignoredCounts;
  bool IsIgnored(uint64_t colliderId) const { return _ignoredCounts.count(colliderId) > 0; }
  Vec3 _gravity{0, DEFAULT_GRAVITY_Y, 0};
  PhysicsSettings _settings;
  bool _filtersChanged = false;
  bool _bodiesNeedSort = false;
  bool _constraintsDirty = false;  // a body or source changed: constraints are re-examined
  bool _aabbsStale = false;
  bool _queriesHitTriggers = true;
  bool _autoSyncTransforms = true;
};

}  // namespace engine
