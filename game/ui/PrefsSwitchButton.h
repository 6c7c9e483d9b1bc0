#pragma once
// A settings switch on a saved 0/1 value: the button flips it and the image shows `_on` or
// `_off`. The vibration and sound switches are made of it.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/data/Asset.h"
#include "engine/events/Event.h"

namespace engine::ui {
class Image;
class Sprite;
}  // namespace engine::ui

namespace game {

class PrefsInt;

class PrefsSwitchButton : public engine::Component {
 public:
  void OnClick();

  void VisitFields(engine::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 protected:
  // The saved value the switch flips.
  virtual PrefsInt& Setting() const = 0;
  // After a click, with the new state.
  virtual void OnSwitched(bool /*on*/) {}
  void ShowState();

 private:
  engine::AssetRef<engine::ui::Sprite> _on;
  engine::AssetRef<engine::ui::Sprite> _off;
  engine::Ref<engine::ui::Image> _image;
  engine::EventHandle _clickHandle;
};

}  // namespace game
