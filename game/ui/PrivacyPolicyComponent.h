#pragma once
// The privacy consent screen. A start-up flow that needs consent awaits Show().

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tasks/Task.h"

namespace game {

class AcceptPrivacyPolicyButton;

class PrivacyPolicyComponent : public engine::Component {
  PLIMSETT_COMPONENT(PrivacyPolicyComponent)

 public:
  // Shows the screen; completes when the user accepts (cancelled if the button goes away).
  engine::Task Show();

  void VisitFields(engine::FieldVisitor& v) override;

 private:
  engine::Ref<AcceptPrivacyPolicyButton> _accept;
};

}  // namespace game
