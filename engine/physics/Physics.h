#pragma once
// Game-facing access to the physics world: gravity, the layer collision matrix, and queries.
// Distances in metres, directions need not be unit length, an infinite distance is clamped
// to 10 km. Layer masks are bit sets of GameObject layers.

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

class Physics {
 public:
  static constexpr uint32_t ALL_LAYERS = 0xffffffffu;
  static constexpr uint32_t DEFAULT_RAYCAST_LAYERS = ~(1u << Layers::IGNORE_RAYCAST);
  static constexpr float INFINITE_DISTANCE = std::numeric_limits<float>::infinity();

  static Vec3 gravity();  // m/s², (0, -9.81, 0) by default
  static void SetGravity(const Vec3& gravity);

  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
  static void IgnoreCollision(const Collider& a, const Collider& b, bool ignore = true);
  static bool GetIgnoreCollision(const Collider& a, const Collider& b);

  // Whether queries report triggers when they do not say (true by default).
  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);
  // Applies transforms moved by code to the simulation now (queries do it themselves).
  static void SyncTransforms();

  static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = INFINITE_DISTANCE,
                      uint32_t layerMask = DEFAULT_RAYCAST_LAYERS,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                      uint32_t layerMask = DEFAULT_RAYCAST_LAYERS,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance = INFINITE_DISTANCE,
                      uint32_t layerMask = DEFAULT_RAYCAST_LAYERS,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Every collider along the ray, nearest first.
  static std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction,
                                            float maxDistance = INFINITE_DISTANCE,
                                            uint32_t layerMask = DEFAULT_RAYCAST_LAYERS,
                                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // A sphere swept along the ray; colliders it overlaps at the start are not reported.
  static bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                         float maxDistance = INFINITE_DISTANCE, uint32_t layerMask = DEFAULT_RAYCAST_LAYERS,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // Colliders overlapping the volume, each once, in the order they joined the world.
  static std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, uint32_t layerMask = ALL_LAYERS,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Same into a caller's vector (cleared first); returns the count.
  static int OverlapSphere(const Vec3& center, float radius, std::vector<Collider*>& results,
                           uint32_t layerMask = ALL_LAYERS,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static std::vector<Collider*> OverlapBox(const Vec3& center, const Vec3& halfExtents,
                                           const Quat& orientation = Quat(1, 0, 0, 0), uint32_t layerMask = ALL_LAYERS,
                                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool CheckSphere(const Vec3& center, float radius, uint32_t layerMask = ALL_LAYERS,
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
};

}  // namespace engine
