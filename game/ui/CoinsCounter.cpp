/*
 * Shows the saved soft currency as a number and keeps it current by listening to the balance's
 * change event from Awake to OnDestroy. Enabling and disabling both put the coin icon back to its
 * starting scale.
 */
#include "engine/data/ComponentRegistry.h"
#include "game/ui/CoinsCounter.h"

#include "engine/core/GameObject.h"
#include "engine/data/RefField.h"
#include "engine/ui/Text.h"
#include "game/core/Saves.h"

namespace game {

void CoinsCounter::VisitFields(engine::FieldVisitor& v) {
  v("text", _text);
  v("_coinPosition", _coinPosition);
}

void CoinsCounter::Awake() {
  _handle = Saves::SoftCurrency().OnChanged.Subscribe([this](int value) { Show(value); });
  // The subscription reports later changes, so the current balance has to be shown by hand once.
  Show(Saves::SoftCurrency().Value());
  if (_coinPosition) _defaultLocalScale = _coinPosition->localScale();
}

void CoinsCounter::OnDestroy() {
  if (_handle) Saves::SoftCurrency().OnChanged.Unsubscribe(_handle);
  _handle = {};
}

void CoinsCounter::OnEnable() { ResetIconScale(); }
void CoinsCounter::OnDisable() { ResetIconScale(); }

void CoinsCounter::ResetIconScale() {
  if (_coinPosition) _coinPosition->SetLocalScale(_defaultLocalScale);
}

void CoinsCounter::Show(int value) {
  if (_text) _text->SetText(std::to_string(value));
}

PLIMSETT_REGISTER_COMPONENT(CoinsCounter)

}  // namespace game
