/*
 * Restarts a scale tween on enabling and finishes it on disabling, with `_pop` holding the one in
 * progress.
 */
#include "game/ui/ScalePopIn.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/RefField.h"

namespace game {

void ScalePopIn::VisitFields(engine::FieldVisitor& v) {
  v("target", target);
  v("fromScale", fromScale);
  v("duration", duration);
}

void ScalePopIn::OnEnable() {
  engine::Transform* t = target.get() ? target.get() : transform();
  // Killed first, so an earlier tween cannot overwrite the start scale set next.
  _pop.Kill();
  t->SetLocalScale(engine::Vec3(fromScale, fromScale, 1));
  // Ends at scale 1, whatever the target's scale was before.
  _pop = engine::DOScale(t, engine::Vec3(1, 1, 1), duration).SetEase(engine::Ease::OutBack);
}

void ScalePopIn::OnDisable() {
  // Cut short, the target must not stay enlarged.
  if (_pop.IsActive()) _pop.Kill(/*complete=*/true);
}

PLIMSETT_REGISTER_COMPONENT(ScalePopIn)

}  // namespace game
