/*
 * Keeps an item's state as integers in the preference store: the id alone marks the item as
 * registered, and the id with a suffix holds the lock flag or the video count.
 */
#include "game/core/StoreItemPrefs.h"

#include "engine/prefs/PreferenceStore.h"

namespace game {

StoreItemPrefs::StoreItemPrefs(const IItemSettings& item) : _key(item.Id()) {
  auto& store = engine::PreferenceStore::Get();
  // Returning here protects saved progress: an item unlocked earlier would otherwise be reset from
  // its settings.
  if (store.HasKey(_key)) return;  // registered before
  store.SetInt(_key, 1);
  store.SetInt(LockedKey(), item.IsLocked() ? 1 : 0);
  store.SetInt(VideoCountKey(), 0);
  // An item unlocked by watching videos starts locked.
  if (item.VideoAdsCount() > 0 && !item.IsLocked()) store.SetInt(LockedKey(), 1);
  store.Save();
}

bool StoreItemPrefs::IsLocked() const { return engine::PreferenceStore::Get().GetInt(LockedKey(), 0) == 1; }

void StoreItemPrefs::SetIsLocked(bool locked) { engine::PreferenceStore::Get().SetInt(LockedKey(), locked ? 1 : 0); }

int StoreItemPrefs::GetVideoCount() const { return engine::PreferenceStore::Get().GetInt(VideoCountKey(), 0); }

void StoreItemPrefs::SetVideoCount(int count) { engine::PreferenceStore::Get().SetInt(VideoCountKey(), count); }

}  // namespace game
