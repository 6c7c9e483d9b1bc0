/*
 * Turns a tap into a finished task and a stored consent. SetTask hands in the source that is being
 * waited on; a tap completes it, while destruction cancels it so that a waiter is not left
 * hanging.
 */
#include "game/ui/AcceptPrivacyPolicyButton.h"

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "game/core/Saves.h"

namespace game {

void AcceptPrivacyPolicyButton::Awake() {
  if (auto* button = GetComponent<engine::ui::Button>()) _clickHandle = button->onClick.Subscribe([this] { OnClick(); });
}

void AcceptPrivacyPolicyButton::OnDestroy() {
  if (auto* button = GetComponent<engine::ui::Button>(); button && _clickHandle) button->onClick.Unsubscribe(_clickHandle);
  if (_taskCompletion) _taskCompletion->SetCanceled();
  _taskCompletion.reset();
}

void AcceptPrivacyPolicyButton::SetTask(engine::CompletionSource<> taskCompletion) {
  _taskCompletion = std::move(taskCompletion);
  _cancellationToken = engine::DestroyToken(*this);
}

void AcceptPrivacyPolicyButton::OnClick() {
  // The source is optional: a tap without one still stores the consent.
  if (_taskCompletion) _taskCompletion->SetResult();
  Saves::PrivacyPolicy().SetValue(1);
}

PLIMSETT_REGISTER_COMPONENT(AcceptPrivacyPolicyButton)

}  // namespace game
