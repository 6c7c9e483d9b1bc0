/*
 * Keeps the click subscription by handle from Awake to OnDestroy, so the button does not call into
 * a destroyed component; overrides of Awake, OnDestroy or VisitFields must call these versions.
 */
#include "game/ads/ButtonClickHandler.h"

#include "engine/core/GameObject.h"
#include "engine/data/RefField.h"
#include "engine/ui/Button.h"

namespace game {

void ButtonClickHandler::VisitFields(engine::FieldVisitor& v) { v("_button", _button); }

void ButtonClickHandler::Awake() {
  if (auto* button = _button.get()) _clickHandle = button->onClick.Subscribe([this] { ClickHandler(); });
  AwakeAdditional();
}

void ButtonClickHandler::OnDestroy() {
  if (auto* button = _button.get(); button && _clickHandle) button->onClick.Unsubscribe(_clickHandle);
  _clickHandle = {};
}

}  // namespace game
