/*
 * Moves an item's watched-video count between the saved preferences and the label. A tap requests
 * a video, and its payout reaches Success, which stores the raised count, redraws the label and
 * unlocks the cell once the item's number is reached. The button keeps no count of its own, so
 * each refresh reads the saved one.
 */
#include "game/store/VideoAdsComponentButton.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/RefField.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Text.h"
#include "game/core/Saves.h"
#include "game/store/IStoreItem.h"
#include "game/store/StoreEvents.h"
#include "game/store/StoreRewardedVideo.h"

namespace game {

void VideoAdsComponentButton::VisitFields(engine::FieldVisitor& v) {
  v("_storeItemComponent", _storeItemComponent);
  v("_videoCount", _videoCount);
}

// The assigned component wins; if it is unset or is not a store item, the nearest answer comes
// from the parents.
IStoreItem* VideoAdsComponentButton::Cell() const {
  if (auto* item = dynamic_cast<IStoreItem*>(_storeItemComponent.get())) return item;
  return GetComponentInParent<IStoreItem>();
}

void VideoAdsComponentButton::OnEnable() { Refresh(); }

void VideoAdsComponentButton::Refresh() {
  IStoreItem* cell = Cell();
  const IItemSettings* item = cell ? cell->Settings() : nullptr;
  engine::ui::Text* label = _videoCount.get();
  if (!item || !label) return;
  label->SetText(std::to_string(Saves::StoreItem(*item).GetVideoCount()) + "/" + std::to_string(item->VideoAdsCount()));
}

void VideoAdsComponentButton::OnClicked() {
  // The layout's video request: the reward comes back to Success.
  RequestStoreVideo(PLACEMENT, [self = engine::Ref<VideoAdsComponentButton>(this)] {
    // The payout can arrive after the button has gone, so the callback holds a reference and
    // checks it instead of keeping a raw `this`.
    if (self) self->Success();
  });
}

void VideoAdsComponentButton::Success() {
  IStoreItem* cell = Cell();
  const IItemSettings* item = cell ? cell->Settings() : nullptr;
  if (!item) return;
  StoreItemPrefs prefs = Saves::StoreItem(*item);
  const int watched = prefs.GetVideoCount() + 1;
  prefs.SetVideoCount(watched);
  // A watched video is earned progress: saved now, not at the next flush of something else.
  engine::PreferenceStore::Get().Save();
  Refresh();
  // An item that needs 3 videos unlocks when the count goes from 2 to 3. A count already past the
  // number also unlocks.
  if (watched >= item->VideoAdsCount()) {
    prefs.SetIsLocked(false);
    cell->Unlock();
  }
  // Raised for each counted video, not just the one that unlocks.
  StoreEvents::OnRewardedComplete().Raise();
}

PLIMSETT_REGISTER_COMPONENT(VideoAdsComponentButton)

}  // namespace game
