/*
 * Mirrors the saved hard currency in a label. Awake subscribes to changes and also shows the
 * current value, as the label would otherwise wait for the next change.
 */
#include "engine/data/ComponentRegistry.h"
#include "game/ui/BucksCounter.h"

#include "engine/core/GameObject.h"
#include "engine/data/RefField.h"
#include "engine/ui/Text.h"
#include "game/core/Saves.h"

namespace game {

void BucksCounter::VisitFields(engine::FieldVisitor& v) {
  v("text", _text);
  v("_coinPosition", _coinPosition);
}

void BucksCounter::Awake() {
  _handle = Saves::HardCurrency().OnChanged.Subscribe([this](int value) { Show(value); });
  Show(Saves::HardCurrency().Value());
}

void BucksCounter::OnDestroy() {
  // The handler holds a raw `this`, so it must not outlive the counter.
  if (_handle) Saves::HardCurrency().OnChanged.Unsubscribe(_handle);
  _handle = {};
}

void BucksCounter::Show(int value) {
  if (_text) _text->SetText(std::to_string(value));
}

PLIMSETT_REGISTER_COMPONENT(BucksCounter)

}  // namespace game
