#pragma once
// The testers' "open everything": every item of every store page unlocked (saved at once),
// then the store opened through its opening button when the scene has one.

namespace engine {
class AssetBase;
}

namespace game {

// `storePageSettings` is the store's page list (a store catalog); anything else unlocks nothing.
void OpenEveryStoreItem(engine::AssetBase* storePageSettings);

}  // namespace game
