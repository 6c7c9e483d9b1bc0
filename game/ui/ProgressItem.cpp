/*
 * Paints one item of the level strip: Init() writes the level number and picks the sprite that
 * belongs to the state.
 */
#include "engine/data/ComponentRegistry.h"
#include "game/ui/ProgressItem.h"

#include "engine/data/RefField.h"
#include "engine/log/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace game {

void ProgressItem::VisitFields(engine::FieldVisitor& v) {
  v("levelText", _levelText);
  v("image", _image);
  v("greySprite", _greySprite);
  v("greenSprite", _greenSprite);
  v("yellowSprite", _yellowSprite);
  v("isBoss", _isBoss);
}

void ProgressItem::Init(ProgressItemState state, int levelValue) {
  if (!_isBoss && _levelText) _levelText->SetText(std::to_string(levelValue));
  // Points at the chosen field; the default case returns, so it is never null when dereferenced
  // below.
  const engine::AssetRef<engine::ui::Sprite>* sprite = nullptr;
  switch (state) {
    case ProgressItemState::Next: sprite = &_greySprite; break;
    case ProgressItemState::Current: sprite = &_yellowSprite; break;
    case ProgressItemState::Open: sprite = &_greenSprite; break;
    // None ends here as well, with the number already written and the picture left as it was.
    default: engine::Log::Error("Wrong ui progress state"); return;
  }
  if (_image) _image->SetSprite(sprite->shared());
}

PLIMSETT_REGISTER_COMPONENT(ProgressItem)

}  // namespace game
