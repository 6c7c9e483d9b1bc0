/*
 * Writes the current store price into a text when enabled and again whenever the saved store index
 * changes.
 */
#include "game/store/StorePriceTag.h"

#include <string>

#include "engine/data/ComponentRegistry.h"
#include "engine/data/RefField.h"
#include "engine/ui/Text.h"
#include "game/core/Saves.h"
#include "game/store/StorePrice.h"

namespace game {

void StorePriceTag::VisitFields(engine::FieldVisitor& v) {
  v("_economicConfig", _economicConfig);
  v("_text", _text);
}

void StorePriceTag::OnEnable() {
  _indexHandle = Saves::StoreIndex().OnChanged.Subscribe([this](int) { Refresh(); });
  // The index may have changed while the tag was disabled and not subscribed.
  Refresh();
}

void StorePriceTag::OnDisable() {
  if (_indexHandle) Saves::StoreIndex().OnChanged.Unsubscribe(_indexHandle);
  _indexHandle = {};
}

void StorePriceTag::Refresh() {
  engine::ui::Text* text = _text.get();
  if (!text) return;
  // A missing config and an empty price list both end as a dash.
  const std::optional<int> price = _economicConfig ? CurrentStorePrice(*_economicConfig) : std::nullopt;
  text->SetText(price ? std::to_string(*price) : "-");
}

PLIMSETT_REGISTER_COMPONENT(StorePriceTag)

}  // namespace game
