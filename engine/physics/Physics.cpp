/*
 * Forwards the static calls to the running PhysicsWorld and decides what happens when there is
 * none. Setters and queries fetch the world through World, which logs an error and gives null; the
 * plain getters ask PhysicsWorld::Instance themselves and return a default without logging. With
 * no world, queries therefore report no hit or an empty list.
 */
#include "engine/physics/Physics.h"

#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
// Callers must test the result for null; the name passed in is only used to say in the log which
// call was made.
PhysicsWorld* World(const char* what) {
  PhysicsWorld* w = PhysicsWorld::Instance();
  if (!w) Log::Error("Physics::{} called with no physics world running", what);
  return w;
}
}  // namespace

Vec3 Physics::gravity() {
  PhysicsWorld* w = PhysicsWorld::Instance();
  // Without a world this is the gravity a new world starts with, so code that reads it early gets
  // a usable value.
  return w ? w->gravity() : Vec3(0, PhysicsWorld::DEFAULT_GRAVITY_Y, 0);
}

void Physics::SetGravity(const Vec3& g) {
  if (auto* w = World("SetGravity")) w->SetGravity(g);
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (auto* w = World("IgnoreLayerCollision")) w->IgnoreLayerCollision(a, b, ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
  PhysicsWorld* w = PhysicsWorld::Instance();
  // No world counts as nothing ignored.
  return w && w->GetIgnoreLayerCollision(a, b);
}

void Physics::IgnoreCollision(const Collider& a, const Collider& b, bool ignore) {
  if (auto* w = World("IgnoreCollision")) w->IgnoreCollision(a, b, ignore);
}

bool Physics::GetIgnoreCollision(const Collider& a, const Collider& b) {
  PhysicsWorld* w = PhysicsWorld::Instance();
  return w && w->GetIgnoreCollision(a, b);
}

bool Physics::queriesHitTriggers() {
  PhysicsWorld* w = PhysicsWorld::Instance();
  // True without a world, matching the documented default.
  return !w || w->queriesHitTriggers();
}

void Physics::SetQueriesHitTriggers(bool hit) {
  if (auto* w = World("SetQueriesHitTriggers")) w->SetQueriesHitTriggers(hit);
}

void Physics::SyncTransforms() {
  if (auto* w = World("SyncTransforms")) w->SyncTransforms();
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
  auto* w = World("Raycast");
  // The null hit pointer asks for a yes or no answer only.
  return w && w->Raycast(origin, direction, maxDistance, nullptr, layerMask, triggers);
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit, uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
  // Cleared before the world is looked up, so a miss or a missing world cannot leave the previous
  // hit in the caller's struct.
  hit = RaycastHit{};
  auto* w = World("Raycast");
  return w && w->Raycast(origin, direction, maxDistance, &hit, layerMask, triggers);
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
  // Same query with the arguments in another order; the overload it calls also clears the hit.
  return Raycast(origin, direction, maxDistance, hit, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                            uint32_t layerMask, QueryTriggerInteraction triggers) {
  auto* w = World("RaycastAll");
  return w ? w->RaycastAll(origin, direction, maxDistance, layerMask, triggers) : std::vector<RaycastHit>{};
}

bool Physics::SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit, float maxDistance,
                         uint32_t layerMask, QueryTriggerInteraction triggers) {
  // A failed sweep leaves an empty hit, as in Raycast.
  hit = RaycastHit{};
  auto* w = World("SphereCast");
  return w && w->SphereCast(origin, radius, direction, maxDistance, &hit, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vec3& center, float radius, uint32_t layerMask,
                                              QueryTriggerInteraction triggers) {
  std::vector<Collider*> out;
  if (auto* w = World("OverlapSphere")) w->OverlapSphere(center, radius, layerMask, triggers, out);
  return out;
}

int Physics::OverlapSphere(const Vec3& center, float radius, std::vector<Collider*>& results, uint32_t layerMask,
                           QueryTriggerInteraction triggers) {
  // The world appends to the vector, so old entries would otherwise be counted in the result. The
  // vector's capacity is kept, which suits callers that query repeatedly.
  results.clear();
  if (auto* w = World("OverlapSphere")) w->OverlapSphere(center, radius, layerMask, triggers, results);
  return static_cast<int>(results.size());
}

std::vector<Collider*> Physics::OverlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& orientation,
                                           uint32_t layerMask, QueryTriggerInteraction triggers) {
  std::vector<Collider*> out;
  if (auto* w = World("OverlapBox")) w->OverlapBox(center, halfExtents, orientation, layerMask, triggers, out);
  return out;
}

bool Physics::CheckSphere(const Vec3& center, float radius, uint32_t layerMask, QueryTriggerInteraction triggers) {
  // Gathers the full overlap list and tests whether it is empty, so it costs as much as
  // OverlapSphere.
  return !OverlapSphere(center, radius, layerMask, triggers).empty();
}

}  // namespace engine
