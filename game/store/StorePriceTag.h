#pragma once
// On a locked coin cell: the coins the next random unlock costs, kept up to date as weapons
// are bought.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/data/Asset.h"
#include "engine/events/Event.h"
#include "game/core/EconomicConfig.h"

namespace engine::ui {
class Text;
}

namespace game {

class StorePriceTag : public engine::Component {
  PLIMSETT_COMPONENT(StorePriceTag)

 public:
  void VisitFields(engine::FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Refresh();

  engine::AssetRef<EconomicConfig> _economicConfig;
  engine::Ref<engine::ui::Text> _text;
  engine::EventHandle _indexHandle;
};

}  // namespace game
