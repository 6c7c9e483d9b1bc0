#pragma once
// A store item's saved lock flag and watched-video count. Caches nothing: every read goes to
// the store. Creating one registers the item on its first use.

#include <string>

#include "game/core/IItemSettings.h"

namespace game {

class StoreItemPrefs {
 public:
  explicit StoreItemPrefs(const IItemSettings& item);

  const std::string& Key() const { return _key; }
  std::string LockedKey() const { return _key + "Locked"; }
  std::string VideoCountKey() const { return _key + "VideoAdsCount"; }

  // An absent flag reads as unlocked.
  bool IsLocked() const;
  // Written without a flush: the next flush of any value persists it.
  void SetIsLocked(bool locked);
  int GetVideoCount() const;
  void SetVideoCount(int count);

 private:
  std::string _key;
};

}  // namespace game
