/*
 * Scales a broken object up while its direct children scale down, then destroys it. Start collects
 * the children and sets the clock to 0, which lets Update run; Update passes the curve's value to
 * Apply, which sets both scales.
 */
#include "game/hazards/CapCracked.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/time/Time.h"

namespace game {

void CapCracked::Start() {
  pieses.clear();
  for (engine::Transform* child : transform()->children()) pieses.emplace_back(child);
  _t = 0.0f;
  Apply(0.0f);
}

void CapCracked::Apply(float c) {
  transform()->SetLocalScale(engine::Vec3(1.0f + SPREAD * c));
  // The cube outpaces the parent's growth: at c = 0.5 the object is 8.5 times its size but a
  // piece's local scale is 0.125, about 1.06 overall, and at c = 1 it is 0.
  const float s = (1.0f - c) * (1.0f - c) * (1.0f - c);
  for (const auto& ref : pieses)
    if (engine::Transform* piece = ref.get()) piece->SetLocalScale(engine::Vec3(s));
}

void CapCracked::Update() {
  // Skips frames before Start and after the end, so Destroy is requested once.
  if (_t < 0.0f || _t >= 1.0f) return;
  _t = std::min(1.0f, _t + engine::Time::deltaTime() / BURST_SECONDS);
  Apply(anim1.Evaluate(_t));
  // Nothing is left to see: the pieces have shrunk to nothing.
  if (_t >= 1.0f) engine::Destroy(gameObject());
}

void CapCracked::VisitFields(engine::FieldVisitor& v) { v("anim1", anim1); }

PLIMSETT_REGISTER_COMPONENT(CapCracked)

}  // namespace game
