/*
 * Turns its object by speed times frame time: at 90 degrees per second, a 0.02 s frame adds 1.8
 * degrees.
 */
#include "game/boss/RollRotator.h"

#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Fields.h"
#include "engine/time/Time.h"

namespace game {

void RollRotator::Update() {
  transform()->Rotate(engine::Vec3(speed * engine::Time::deltaTime(), 0.0f, 0.0f), engine::Space::Self);
}

void RollRotator::VisitFields(engine::FieldVisitor& v) { v("speed", speed); }

PLIMSETT_REGISTER_COMPONENT(RollRotator)

}  // namespace game
