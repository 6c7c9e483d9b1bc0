#include "game/ui/VibroButton.h"

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/RefField.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/core/GameManager.h"
#include "game/core/Saves.h"
#include "platform/Services.h"
#include "platform/haptics/HapticsService.h"

namespace game {

void VibroButton::VisitFields(engine::FieldVisitor& v) {
  v("_on", _on);
  v("_off", _off);
  v("_image", _image);
}

void VibroButton::Awake() {
  if (platform::Services::Haptics().AndroidSdkLevel() <= LAST_SDK_LEVEL_WITHOUT_HAPTICS)
    Saves::VibrationSetting().SetValue(0);
  if (auto* button = GetComponent<engine::ui::Button>()) _clickHandle = button->onClick.Subscribe([this] { OnClick(); });
}

void VibroButton::OnDestroy() {
  if (auto* button = GetComponent<engine::ui::Button>(); button && _clickHandle) button->onClick.Unsubscribe(_clickHandle);
}

void VibroButton::Start() { ShowState(); }

void VibroButton::ShowState() {
  if (!_image) return;
  const auto& sprite = Saves::VibrationSetting().Value() == 1 ? _on : _off;
  _image->SetSprite(sprite.shared());
}

void VibroButton::OnClick() {
  Saves::VibrationSetting().SetValue(Saves::VibrationSetting().Value() == 0 ? 1 : 0);
  ShowState();
  if (Saves::VibrationSetting().Value() == 1)
    if (auto* manager = GameManager::Instance()) manager->PlayVibration(VibrationPlace::UiVibrationOn);
}

PLIMSETT_REGISTER_COMPONENT(VibroButton)

}  // namespace game
