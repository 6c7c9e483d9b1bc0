#pragma once
// What the saved values, the game flow and the store's screens need to know of a store item.
// The store's item settings asset implements it.

#include <string>

namespace game {

class IItemSettings {
 public:
  virtual ~IItemSettings() = default;
  // Equals the id of a weapon; the stem of the item's saved keys.
  virtual const std::string& Id() const = 0;
  // Sprite asset names ("sprite:weapons/weapon_3", "sprite:lock"); may be empty.
  virtual const std::string& Sprite() const = 0;
  virtual const std::string& LockedSprite() const = 0;  // no screen reads it yet
  virtual int Price() const = 0;  // coins
  // Whether the item starts locked on a fresh installation.
  virtual bool IsLocked() const = 0;
  // Rewarded videos that unlock the item; 0 = not a video item.
  virtual int VideoAdsCount() const = 0;
  // Whether the random unlock and the gift may offer the item.
  virtual bool CanBeSell() const = 0;
};

}  // namespace game
