#pragma once
// The seated staff: typers, programmers and managers, each picking idle animations its own way.

#include "engine/core/Object.h"
#include "game/meta/Worker.h"

namespace game {

class MetaPaperStack;

// Types at the desk, reads, spins on the chair, and takes sheets off the desk's pile.
class Typer : public Worker {
  PLIMSETT_COMPONENT(Typer)

 public:
  void ChooseAnimation() override;
  // Called by the animation timeline while reading.
  void RemovePaperFromStack();
  MetaPaperStack* PaperStack() const { return _paperStack.get(); }

  void VisitFields(engine::FieldVisitor& v) override;
  void Awake() override;

 private:
  float _weightForRotate = 0.25f;  // chance of keeping a rare animation once rolled
  engine::Ref<MetaPaperStack> _paperStack;
};

// Codes, and now and then drinks from the water bottle.
class Programmer : public Worker {
  PLIMSETT_COMPONENT(Programmer)

 public:
  void ChooseAnimation() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  float _valueToDrink = 0.1f;  // chance of the drinking animation
};

// Leans back, or takes one of three phone calls.
class Manager : public Worker {
  PLIMSETT_COMPONENT(Manager)

 public:
  void ChooseAnimation() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  float _weightForRotate = 0.25f;  // chance of keeping the plain idle once rolled
};

}  // namespace game
