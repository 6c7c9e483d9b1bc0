/*
 * Plays the dollar burst, waits briefly, then widens both bag parts along x by a curve. Either
 * part or the particles may be unset.
 */
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Fields.h"
#include "game/meta/MetaPlayerBag.h"

#include "engine/core/GameObject.h"
#include "engine/data/RefField.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/time/Time.h"

namespace game {

void MetaPlayerBag::VisitFields(engine::FieldVisitor& v) {
  v("dollarsFX", _dollarsFX);
  v("scaleCur", _scaleCur);
  v("bag_1", _bag1);
  v("bag_2", _bag2);
}

void MetaPlayerBag::PlayFX() { engine::StartSequence(*this, PlayFX_Timer()); }

engine::Task MetaPlayerBag::PlayFX_Timer() {
  if (auto* fx = _dollarsFX.get()) {
    fx->Clear();
    fx->Play();
  }
  co_await engine::Delay(BURST_LEAD);
  float t = 0.0f;
  do {
    // The last pass has t at 1 or beyond: frames of 0.2 s give 0.67, then 1.33.
    t += engine::Time::deltaTime() / SWELL_SECONDS;
    const float s = _scaleCur.Evaluate(t);
    for (auto* bag : {_bag1.get(), _bag2.get()})
      if (bag) bag->SetLocalScale({1.0f + s, 1.0f, 1.0f});
    if (t < 1.0f) co_await engine::NextFrame();
  } while (t < 1.0f);
}

PLIMSETT_REGISTER_COMPONENT(MetaPlayerBag)

}  // namespace game
