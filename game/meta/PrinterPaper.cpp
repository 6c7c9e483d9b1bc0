/*
 * Moves a sheet in one jump with a turn, built by Fly for all three trips. On landing, Collect and
 * MoveToStack report to the receiver through OnGetPaper or AddPaper and then hide this object, so
 * the sheet itself never changes owner and the pool that spawned it can show it again later.
 */
#include "engine/data/ComponentRegistry.h"
#include "game/meta/PrinterPaper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/meta/MetaPaperStack.h"
#include "game/meta/PrinterMan.h"

namespace game {

engine::Sequence PrinterPaper::Fly(const engine::Vec3& target, float height, float yaw, engine::Ease ease) {
  engine::Sequence s = engine::Sequence::Create();
  s.Append(engine::DOJump(*transform(), target, height, 1, FLIGHT_SECONDS).SetEase(ease));
  s.Join(engine::DORotate(*transform(), {0, yaw, 0}, FLIGHT_SECONDS));
  return s;
}

void PrinterPaper::MoveToPoint(const engine::Vec3& target) {
  _tween = Fly(target, 2.0f, engine::Random::Range(-5.0f, 5.0f), engine::Ease::Linear);
}

void PrinterPaper::Collect(PrinterMan* printerMan) {
  // The sheet may still be dropping onto the table; its running tween would fight the new flight
  // over the same transform.
  if (_tween.IsActive() && _tween.IsPlaying()) _tween.Kill();
  if (!printerMan) return;
  engine::Ref<PrinterMan> man(printerMan);
  engine::Ref<engine::GameObject> self(gameObject());
  Fly(printerMan->CurrentPos(), 1.0f, 90.0f, engine::Ease::OutQuad).OnComplete([man, self] {
    if (man) man->OnGetPaper();
    if (self) self->SetActive(false);
  });
}

void PrinterPaper::MoveToStack(MetaPaperStack* stack) {
  if (!stack) return;
  engine::Ref<MetaPaperStack> target(stack);
  engine::Ref<engine::GameObject> self(gameObject());
  Fly(stack->CurrentPos(), 1.0f, engine::Random::Range(35.0f, 45.0f), engine::Ease::OutQuad).OnComplete([target, self] {
    if (target) target->AddPaper();
    if (self) self->SetActive(false);
  });
}

PLIMSETT_REGISTER_COMPONENT(PrinterPaper)

}  // namespace game
