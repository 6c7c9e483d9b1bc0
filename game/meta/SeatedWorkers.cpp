/*
 * Picks the next animation for three kinds of desk staff. A ChooseAnimation call rolls random
 * numbers and sets at most one trigger through Worker, and a Typer may also take a sheet off its
 * paper stack. The weights that skew the rolls are filled through VisitFields.
 */
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Fields.h"
#include "game/meta/SeatedWorkers.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/data/RefField.h"
#include "game/meta/MetaPaperStack.h"

namespace game {

// ---- Typer ----

void Typer::VisitFields(engine::FieldVisitor& v) {
  v("weightForRotate", _weightForRotate);
  v("paperStack", _paperStack);
}

void Typer::Awake() {
  // Must come first: it fetches the animator, without which OnClipEvent drops the handler.
  Worker::Awake();
  OnClipEvent("RemovePaperFromStack", [this] { RemovePaperFromStack(); });
}

void Typer::ChooseAnimation() {
  int a = engine::Random::Range(0, 4);
  // Turns 2 and 3 back into 0 or 1 unless the weight keeps them: at 0.25, reading and rolling come
  // up 1/16 of the time each, the other two 7/16 each.
  if (a >= 2 && engine::Random::value() > _weightForRotate) a = engine::Random::Range(0, 2);
  switch (a) {
    case 0:
      Trigger("Idle");
      RemovePaperFromStack();
      break;
    case 1:
      Trigger("Typer_Idle_Punch");
      RemovePaperFromStack();
      break;
    case 2: Trigger("Typer_Read"); break;
    default: Trigger("Roll_360"); break;
  }
}

void Typer::RemovePaperFromStack() {
  if (auto* stack = _paperStack.get()) stack->RemovePaper();
}

// ---- Programmer ----

void Programmer::VisitFields(engine::FieldVisitor& v) { v("valueToDrink", _valueToDrink); }

void Programmer::ChooseAnimation() {
  // Clears a trigger left set by an earlier call, so that only this roll decides; a miss sets
  // nothing.
  ResetTrigger("Drink_water");
  if (_valueToDrink > engine::Random::value()) Trigger("Drink_water");
}

// ---- Manager ----

void Manager::VisitFields(engine::FieldVisitor& v) { v("weightForRotate", _weightForRotate); }

void Manager::ChooseAnimation() {
  int a = engine::Random::Range(0, 4);
  if (a == 0) {
    if (engine::Random::value() <= _weightForRotate) {
      Trigger("Idle");
      return;
    }
    a = engine::Random::Range(1, 4);
  }
  static const char* const PHONES[] = {"Manager_phone01", "Manager_phone02", "Manager_phone03"};
  // a is 1 to 3 here, since a 0 has either returned or been rolled again, so the index stays
  // within the array.
  Trigger(PHONES[a - 1]);
}

PLIMSETT_REGISTER_COMPONENT(Typer)
PLIMSETT_REGISTER_COMPONENT(Programmer)
PLIMSETT_REGISTER_COMPONENT(Manager)

}  // namespace game
