#pragma once
// The accept button of the privacy consent screen: completes the consent and remembers it.

#include "engine/core/Component.h"
#include "engine/events/Event.h"
#include "engine/tasks/Task.h"

namespace game {

class AcceptPrivacyPolicyButton : public engine::Component {
  PLIMSETT_COMPONENT(AcceptPrivacyPolicyButton)

 public:
  // Takes the source the consent screen waits on; the button's destruction cancels it.
  void SetTask(engine::CompletionSource<> taskCompletion);
  void OnClick();

  void Awake() override;
  void OnDestroy() override;

 private:
  std::optional<engine::CompletionSource<>> _taskCompletion;
  engine::CancellationToken _cancellationToken;
  engine::EventHandle _clickHandle;
};

}  // namespace game
