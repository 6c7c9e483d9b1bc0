/*
 * Turns a click on its own object's button into the animator's "Change" trigger. Whether the menu
 * is open is not kept here; the animator's own state decides what the trigger does.
 */
#include "game/ui/SettingsButton.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/RefField.h"
#include "engine/ui/Button.h"

namespace game {

void SettingsButton::VisitFields(engine::FieldVisitor& v) { v("_animationController", _animationController); }

void SettingsButton::Awake() {
  if (auto* button = GetComponent<engine::ui::Button>()) _clickHandle = button->onClick.Subscribe([this] { OnClick(); });
}

void SettingsButton::OnDestroy() {
  if (auto* button = GetComponent<engine::ui::Button>(); button && _clickHandle) button->onClick.Unsubscribe(_clickHandle);
}

void SettingsButton::OnClick() {
  // Hashed on the first click and then reused by all instances.
  static const int change = engine::Animator::StringToHash("Change");
  if (_animationController) _animationController->SetTrigger(change);
}

PLIMSETT_REGISTER_COMPONENT(SettingsButton)

}  // namespace game
