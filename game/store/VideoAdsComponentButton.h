#pragma once
// On the lock of a video cell: shows how many of the item's videos have been watched ("1/3")
// and asks for the next one when tapped; the item unlocks when the last one has paid out.

#include "engine/core/Object.h"
#include "game/ui/OwnButtonClick.h"

namespace engine::ui {
class Text;
}

namespace game {

class IStoreItem;

class VideoAdsComponentButton : public OwnButtonClick {
  PLIMSETT_COMPONENT(VideoAdsComponentButton)

 public:
  // Placement of the videos that unlock a store item.
  static constexpr const char* PLACEMENT = "shop_video_weapon";

  void OnClicked();
  // A video paid out: one more watched; the last one unlocks the item.
  void Success();

  void VisitFields(engine::FieldVisitor& v) override;
  void OnEnable() override;

 protected:
  void OnButtonClick() override { OnClicked(); }

 private:
  IStoreItem* Cell() const;
  void Refresh();

  engine::Ref<engine::Component> _storeItemComponent;  // the cell (an IStoreItem)
  engine::Ref<engine::ui::Text> _videoCount;
};

}  // namespace game
