#pragma once
// A generic store button that grants `_softCurrencyAmount` coins for a rewarded video.

#include "engine/core/Object.h"
#include "game/ui/OwnButtonClick.h"

namespace engine::ui {
class Text;
}

namespace game {

class WatchVideoForStarsButton : public OwnButtonClick {
  PLIMSETT_COMPONENT(WatchVideoForStarsButton)

 public:
  void OnClicked();
  void Success();

  void VisitFields(engine::FieldVisitor& v) override;
  void OnEnable() override;

 protected:
  void OnButtonClick() override { OnClicked(); }

 private:
  int _softCurrencyAmount = 0;
  engine::Ref<engine::ui::Text> _text;
};

}  // namespace game
