/*
 * Writes the level number into a label and follows the saved LevelComplete value while enabled.
 */
#include "engine/data/ComponentRegistry.h"
#include "game/ui/LevelCounter.h"

#include "engine/data/RefField.h"
#include "engine/ui/Text.h"
#include "game/core/LevelScenes.h"
#include "game/core/Saves.h"

namespace game {

void LevelCounter::VisitFields(engine::FieldVisitor& v) { v("_levelText", _levelText); }

void LevelCounter::OnEnable() {
  // A change shows the saved value as it is, while enabling passes it through LevelNumber, so the
  // two can show different numbers for one save.
  _handle = Saves::LevelComplete().OnChanged.Subscribe([this](int levelComplete) { Show(levelComplete); });
  Show(LevelNumber(Saves::LevelComplete().Value()));
}

void LevelCounter::OnDisable() {
  if (_handle) Saves::LevelComplete().OnChanged.Unsubscribe(_handle);
  _handle = {};
}

void LevelCounter::Show(int number) {
  if (_levelText) _levelText->SetText("LEVEL " + std::to_string(number));
}

PLIMSETT_REGISTER_COMPONENT(LevelCounter)

}  // namespace game
