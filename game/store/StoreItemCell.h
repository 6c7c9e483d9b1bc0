#pragma once
// What every store cell does: the item's picture, a frame while it is the selected item, a lock
// overlay while it is locked (one for coin items, one for video items), a highlight the random
// unlock moves from cell to cell, and an effect when the item is unlocked. A tap on the cell's
// button raises OnItemClicked with the item's id. The two cells differ in where the picture
// comes from and in whether unlocking charges the item's price.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/events/Event.h"
#include "engine/tasks/Task.h"
#include "game/store/IStoreItem.h"

namespace engine::ui {
class Image;
class RectTransform;
}  // namespace engine::ui

namespace game {

class StoreItemCell : public engine::Component, public IStoreItem {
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
  void Unlock() override;
  void OnClickedInvoke() override;

  void VisitFields(engine::FieldVisitor& v) override;
  void Start() override;
  void OnDestroy() override;

 protected:
  // The picture's name for an Image; empty when there is none.
  virtual std::string Picture() const = 0;
  // Called by Unlock before the lock is cleared.
  virtual void ChargeForUnlock() {}

 private:
  engine::Task HighLightFor(float seconds);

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
