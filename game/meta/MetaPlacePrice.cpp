/*
 * Writes a price without separators, 1500 as "1500", preferring a 3D label: if a tag holds both
 * kinds, the UI text stays as it was. With neither, it only logs a warning.
 */
#include "engine/data/ComponentRegistry.h"
#include "game/meta/MetaPlacePrice.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"

namespace game {

void MetaPlacePrice::Init(int configPriceToOpen) {
  const std::string digits = std::to_string(configPriceToOpen);
  if (auto* mesh = GetComponentInChildren<engine::ui::TextMesh>(true)) {
    mesh->SetText(digits);
  } else if (auto* text = GetComponentInChildren<engine::ui::Text>(true)) {
    text->SetText(digits);
  } else {
    engine::Log::Warning("MetaPlacePrice '{}': no text label below it", gameObject()->path());
  }
}

PLIMSETT_REGISTER_COMPONENT(MetaPlacePrice)

}  // namespace game
