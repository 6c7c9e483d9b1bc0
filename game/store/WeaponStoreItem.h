#pragma once
// The store's cell for a weapon: the weapon's icon from the weapons table, a frame while it is
// the selected weapon, a lock overlay while it is locked (one for coin items, one for video
// items), a highlight the random unlock moves from cell to cell, and an effect when the
// weapon is unlocked. A tap on the cell's button raises OnItemClicked with the weapon's id.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/data/Asset.h"
#include "engine/events/Event.h"
#include "engine/tasks/TaskTypes.h"
#include "game/player/WeaponsConfig.h"
#include "game/store/IStoreItem.h"

namespace engine::ui {
class Image;
class RectTransform;
}  // namespace engine::ui

namespace game {

class WeaponStoreItem : public engine::Component, public IStoreItem {
  PLIMSETT_COMPONENT(WeaponStoreItem)

 public:
  const IItemSettings* Settings() const override { return _settings; }
  void SetSettings(const IItemSettings* settings) override { _settings = settings; }
  engine::Event<std::string>& OnItemClicked() override { return _onItemClicked; }
  void Init() override;
  bool IsLocked() const override;
  bool IsSelected() const override;
  void Select() override;
  void Deselect() override;
  void HighLight(float value) override;
  // Clears the lock; takes no coins (the random unlock has charged them).
  void Unlock() override;
  void OnClickedInvoke() override;

  void VisitFields(engine::FieldVisitor& v) override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Task HighLightFor(float seconds);

  engine::AssetRef<WeaponsConfig> _config;
  engine::Ref<engine::ui::Image> _itemImage;
  engine::Ref<engine::ui::RectTransform> _itemSelect;
  engine::Ref<engine::ui::RectTransform> _itemLocked;
  engine::Ref<engine::ui::RectTransform> _itemLockedVideo;
  engine::Ref<engine::GameObject> _highLighted;
  engine::Ref<engine::GameObject> _unlockEffect;
  const IItemSettings* _settings = nullptr;
  engine::Event<std::string> _onItemClicked;
  engine::EventHandle _buttonHandle;
};

}  // namespace game
