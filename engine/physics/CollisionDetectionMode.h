#pragma once

#include "engine/data/FieldVisitor.h"

namespace engine {

// How a dynamic body is kept from passing through thin colliders at speed. Bullet has a single
// continuous mechanism (a swept sphere that clamps the motion plus speculative contacts), so
// both continuous modes use it; Discrete costs least and suits slow or large bodies.
enum class CollisionDetectionMode { Discrete, Continuous, ContinuousSpeculative };

}  // namespace engine

PLIMSETT_ENUM_NAMES(engine::CollisionDetectionMode, {engine::CollisionDetectionMode::Discrete, "Discrete"},
                    {engine::CollisionDetectionMode::Continuous, "Continuous"},
                    {engine::CollisionDetectionMode::ContinuousSpeculative, "ContinuousSpeculative"})
