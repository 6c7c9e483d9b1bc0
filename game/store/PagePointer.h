#pragma once
// One dot of the store's page counter: lit while its page is the current one.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class PagePointer : public engine::Component {
  PLIMSETT_COMPONENT(PagePointer)

 public:
  void Enable();
  void Disable();
  bool IsActive() const;

  void VisitFields(engine::FieldVisitor& v) override;

 private:
  engine::Ref<engine::GameObject> _on;  // the lit look
};

}  // namespace game
