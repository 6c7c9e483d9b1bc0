#pragma once
// Base of components that react to the button on their own object: the click is wired when
// the component is created and unwired when it is destroyed. Data files bind no methods, so
// this is how a button's layout says what it does.

#include "engine/core/Component.h"
#include "engine/events/Event.h"

namespace engine::ui {
class Button;
}

namespace game {

class OwnButtonClick : public engine::Component {
 public:
  void Awake() override;
  void OnDestroy() override;

 protected:
  virtual void OnButtonClick() = 0;
  // The button on this object, or null.
  engine::ui::Button* OwnButton() const;

 private:
  engine::EventHandle _clickHandle;
};

}  // namespace game
