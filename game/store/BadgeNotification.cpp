/*
 * Keeps the badge in step with the coin balance. Enabling hides it, subscribes to balance changes
 * and evaluates once; each later change evaluates again until disabling unsubscribes. The test
 * compares the price first and walks the locked items only when the balance covers it.
 */
#include "game/store/BadgeNotification.h"

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/RefField.h"
#include "game/core/Saves.h"
#include "game/core/StoreCatalogRules.h"
#include "game/store/StorePrice.h"

namespace game {

void BadgeNotification::VisitFields(engine::FieldVisitor& v) {
  v("_badge", _badge);
  v("_storePageSettings", _storePageSettings);
  v("_economicConfig", _economicConfig);
}

void BadgeNotification::OnEnable() {
  if (engine::GameObject* badge = _badge.get(); badge && badge->activeSelf()) badge->SetActive(false);
  _balanceHandle = Saves::SoftCurrency().OnChanged.Subscribe([this](int value) { UpdateBadge(value); });
  UpdateBadge(Saves::SoftCurrency().Value());
}

void BadgeNotification::OnDisable() {
  if (_balanceHandle) Saves::SoftCurrency().OnChanged.Unsubscribe(_balanceHandle);
  _balanceHandle = {};
}

// The passed balance is ignored: the test reads the saved one itself, so the first call and the
// event share one path.
void BadgeNotification::UpdateBadge(int) {
  if (engine::GameObject* badge = _badge.get()) badge->SetActive(IsStoreObjectCanBuy());
}

bool BadgeNotification::IsStoreObjectCanBuy() const {
  if (!_storePageSettings || !_economicConfig) return false;
  const std::optional<int> price = CurrentStorePrice(*_economicConfig);
  // A balance equal to the price is enough: at a price of 100, 100 coins pass and 99 do not.
  if (!price || Saves::SoftCurrency().Value() < *price) return false;
  for (const IItemSettings* item : store_rules::LockedItemsForSale(*_storePageSettings))
    if (item->IsLocked()) return true;
  return false;
}

PLIMSETT_REGISTER_COMPONENT(BadgeNotification)

}  // namespace game
