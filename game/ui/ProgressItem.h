#pragma once
// One level of the five-level strip: its number (none on the boss item) and a picture for
// played, current and later levels.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/data/Asset.h"
#include "game/ui/ProgressItemState.h"

namespace engine::ui {
class Image;
class Sprite;
class Text;
}  // namespace engine::ui

namespace game {

class ProgressItem : public engine::Component {
  PLIMSETT_COMPONENT(ProgressItem)

 public:
  void Init(ProgressItemState state, int levelValue);
  bool IsBoss() const { return _isBoss; }

  void VisitFields(engine::FieldVisitor& v) override;

 private:
  engine::Ref<engine::ui::Text> _levelText;
  engine::Ref<engine::ui::Image> _image;
  engine::AssetRef<engine::ui::Sprite> _greySprite;
  engine::AssetRef<engine::ui::Sprite> _greenSprite;
  engine::AssetRef<engine::ui::Sprite> _yellowSprite;
  bool _isBoss = false;
};

}  // namespace game
