/*
 * Keeps a place's purchase in the preference store: Init reads the flag and Buy writes it under
 * the same key. Init has to run first, because the key is built from the Id it sets.
 */
#include "game/meta/MetaPlaceItem.h"

#include "engine/data/RefField.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/meta/MetaPlace.h"

namespace game {

void MetaPlaceItem::VisitFields(engine::FieldVisitor& v) {
  v("metaPlace", metaPlace);
  v("priceToOpen", priceToOpen);
  v("maxProfitValue", maxProfitValue);
  v("maxTimeValue", maxTimeValue);
  v("moneySize", moneySize);
}

std::string MetaPlaceItem::MakeId(int section, int place) { return std::to_string(section) + std::to_string(place); }

void MetaPlaceItem::Init(const std::string& id) {
  Id = id;
  IsOpen = engine::PreferenceStore::Get().GetInt(StoreKey(), 0) == 1;
}

void MetaPlaceItem::Buy() {
  IsOpen = true;
  auto& store = engine::PreferenceStore::Get();
  store.SetInt(StoreKey(), 1);
  store.Save();
}

void MetaPlaceSection::OpenSection() {
  // Entries with no place assigned are passed over; the others choose buy or no-money by the
  // balance.
  for (const MetaPlaceItem& item : section)
    if (MetaPlace* place = item.Place()) place->Open();
}

}  // namespace game
