/*
 * Flips a saved 0/1 value on a click, redraws the image and then passes the new state to the
 * derived class. The state is read through Setting() whenever it is needed, so no copy here can go
 * stale.
 */
#include "game/ui/PrefsSwitchButton.h"

#include "engine/core/GameObject.h"
#include "engine/data/RefField.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/core/PrefsInt.h"

namespace game {

void PrefsSwitchButton::VisitFields(engine::FieldVisitor& v) {
  v("_on", _on);
  v("_off", _off);
  v("_image", _image);
}

void PrefsSwitchButton::Awake() {
  if (auto* button = GetComponent<engine::ui::Button>()) _clickHandle = button->onClick.Subscribe([this] { OnClick(); });
}

void PrefsSwitchButton::OnDestroy() {
  if (auto* button = GetComponent<engine::ui::Button>(); button && _clickHandle) button->onClick.Unsubscribe(_clickHandle);
}

void PrefsSwitchButton::Start() { ShowState(); }

void PrefsSwitchButton::ShowState() {
  if (!_image) return;
  // Any value but 1 shows `_off`: a stored 2 does, and the next click turns it into 0.
  const auto& sprite = Setting().Value() == 1 ? _on : _off;
  _image->SetSprite(sprite.shared());
}

void PrefsSwitchButton::OnClick() {
  Setting().SetValue(Setting().Value() == 0 ? 1 : 0);
  ShowState();
  OnSwitched(Setting().Value() == 1);
}

}  // namespace game
