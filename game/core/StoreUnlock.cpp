/*
 * Clears the saved lock flags first and opens the store last, so the opening comes after the
 * unlocked state is written.
 */
#include "game/core/StoreUnlock.h"

#include "engine/core/GameObject.h"
#include "engine/data/Asset.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/core/IStoreCatalog.h"
#include "game/core/IStoreOpener.h"
#include "game/core/Saves.h"

namespace game {

void OpenEveryStoreItem(engine::AssetBase* storePageSettings) {
  // The cast gives null for a null pointer as well as for another asset type; the flush and the
  // opening still follow.
  if (auto* catalog = dynamic_cast<IStoreCatalog*>(storePageSettings))
    for (const IItemSettings* item : catalog->AllItems())
      if (item) Saves::StoreItem(*item).SetIsLocked(false);
  engine::PreferenceStore::Get().Save();  // the lock writes do not flush by themselves
  if (auto* opener = engine::FindObjectOfType<IStoreOpener>(true)) opener->OpenStore();
}

}  // namespace game
