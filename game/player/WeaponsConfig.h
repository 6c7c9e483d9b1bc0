#pragma once
// The weapons of the game: shape, surface, icon and trail of each, by id. Ids are the decimal
// numbers "0" .. n-1 in list order; they are also the store items' ids and the saved
// SelectedStoreItem.

#include <string>
#include <vector>

#include "engine/data/Asset.h"
#include "game/core/IFirstGiftSource.h"
#include "game/player/WeaponShape.h"

namespace game {

struct Weapon {
  std::string id;
  WeaponShape mesh;           // the weapon's shape
  std::string material;       // surface preset ("metal", "wood", "rubber", "plastic"); empty = holder default
  bool isHard = true;         // false: a floppy weapon on a soft body
  std::string bgSprite;       // icon background image, content-relative
  std::string frontSprite;    // icon foreground image, content-relative
  engine::Color trailColor{1, 1, 1, 0.6f};
  float trailLength = 1.0f;   // trail length parameter, > 0

  const std::string& ID() const { return id; }
  const WeaponShape& Mesh() const { return mesh; }
  const std::string& Material() const { return material; }
  bool IsHard() const { return isHard; }
  const std::string& BgSprite() const { return bgSprite; }
  const std::string& FrontSprite() const { return frontSprite; }
  const engine::Color& TrailColor() const { return trailColor; }
  float TrailLength() const { return trailLength; }

  void VisitFields(engine::FieldVisitor& v);
};

class WeaponsConfig : public engine::AssetBase, public IFirstGiftSource {
  PLIMSETT_ASSET(WeaponsConfig)

 public:
  std::vector<Weapon> weapons;

  static constexpr const char* ASSET_PATH = "settings/WeaponsConfig.json";

  // First weapon whose id equals `id` exactly, or null.
  const Weapon* GetById(const std::string& id) const;
  // Id of a floppy weapon picked uniformly at random (the first start's gift); empty when the
  // list has none.
  std::string GetFirstGift() const override;
  int WeaponsCount() const { return static_cast<int>(weapons.size()); }

  void VisitFields(engine::FieldVisitor& v) override;
  // Reports duplicate or out-of-order ids, a list without a floppy weapon, bad sizes.
  void OnLoaded(const engine::DataContext& context) override;
};

}  // namespace game
