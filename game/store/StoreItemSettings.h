#pragma once
// One item of the weapon store, a settings asset (content/settings/store/items/). Its id is
// the id of a weapon of the weapons configuration; its saved lock flag and watched-video
// count live under that id (Saves::StoreItem).

#include <string>

#include "engine/data/Asset.h"
#include "game/core/IItemSettings.h"
#include "game/store/IItem.h"

namespace game {

class StoreItemSettings : public engine::AssetBase, public IItem, public IItemSettings {
  PLIMSETT_ASSET(StoreItemSettings)

 public:
  const std::string& Id() const override { return _id; }
  const std::string& Sprite() const override { return _sprite; }
  const std::string& LockedSprite() const override { return _lockedSprite; }
  int Price() const override { return _price; }
  bool IsLocked() const override { return _isLocked; }
  int VideoAdsCount() const override { return _videoAdsCount; }
  bool CanBeSell() const override { return _canBeSell; }

  void VisitFields(engine::FieldVisitor& v) override;
  void OnLoaded(const engine::DataContext& context) override;

 private:
  std::string _id;
  std::string _sprite;
  std::string _lockedSprite;
  int _price = 0;           // coins, >= 0
  bool _isLocked = true;    // on a fresh installation
  bool _canBeSell = true;   // the random unlock and the gifts may offer it
  int _videoAdsCount = 0;   // rewarded videos that unlock it; 0 = a coin item
};

}  // namespace game
