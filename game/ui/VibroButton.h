#pragma once
// The vibration switch of the settings: shows on or off and flips the saved setting.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/data/Asset.h"
#include "engine/events/Event.h"

namespace engine::ui {
class Image;
class Sprite;
}  // namespace engine::ui

namespace game {

class VibroButton : public engine::Component {
  PLIMSETT_COMPONENT(VibroButton)

 public:
  static constexpr int LAST_SDK_LEVEL_WITHOUT_HAPTICS = 25;  // Android 7.1

  void OnClick();

  void VisitFields(engine::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void ShowState();

  engine::AssetRef<engine::ui::Sprite> _on;
  engine::AssetRef<engine::ui::Sprite> _off;
  engine::Ref<engine::ui::Image> _image;
  engine::EventHandle _clickHandle;
};

}  // namespace game
