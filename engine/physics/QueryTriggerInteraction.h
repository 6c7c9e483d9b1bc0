#pragma once

namespace engine {

// Whether a ray cast or overlap query reports trigger colliders.
enum class QueryTriggerInteraction {
  UseGlobal,  // Physics::queriesHitTriggers()
  Ignore,
  Collide,
};

}  // namespace engine
