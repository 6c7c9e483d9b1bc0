/*
 * Activates the screen, hands the accept button a completion source and suspends on it, so whoever
 * awaits Show() goes on once that source is completed or cancelled.
 */
#include "game/ui/PrivacyPolicyComponent.h"

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/RefField.h"
#include "game/ui/AcceptPrivacyPolicyButton.h"

namespace game {

void PrivacyPolicyComponent::VisitFields(engine::FieldVisitor& v) { v("_accept", _accept); }

engine::Task PrivacyPolicyComponent::Show() {
  gameObject()->SetActive(true);
  engine::CompletionSource<> accepted;
  if (_accept) _accept->SetTask(accepted);
  else accepted.SetCanceled();  // no button: nobody could ever accept
  co_await accepted;
}

PLIMSETT_REGISTER_COMPONENT(PrivacyPolicyComponent)

}  // namespace game
