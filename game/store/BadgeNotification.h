#pragma once
// On the start screen's store button: a badge shown exactly while the next random unlock is
// affordable (some locked weapon for sale, and coins at least the current store price).

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/data/Asset.h"
#include "engine/events/Event.h"
#include "game/core/EconomicConfig.h"
#include "game/store/StorePageSettings.h"

namespace game {

class BadgeNotification : public engine::Component {
  PLIMSETT_COMPONENT(BadgeNotification)

 public:
  void UpdateBadge(int value);
  bool IsStoreObjectCanBuy() const;

  void VisitFields(engine::FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Ref<engine::GameObject> _badge;
  engine::AssetRef<StorePageSettings> _storePageSettings;
  engine::AssetRef<EconomicConfig> _economicConfig;
  engine::EventHandle _balanceHandle;
};

}  // namespace game
