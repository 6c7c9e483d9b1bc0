#pragma once
// What the saved values and the game flow need to know of a store item. The store's item
// settings asset implements it; the pictures belong to the store's own item interface.

#include <string>

namespace game {

class IItemSettings {
 public:
  virtual ~IItemSettings() = default;
  // Equals the id of a weapon; the stem of the item's saved keys.
  virtual const std::string& Id() const = 0;
  virtual int Price() const = 0;  // coins
  // Whether the item starts locked on a fresh installation.
  virtual bool IsLocked() const = 0;
  // Rewarded videos that unlock the item; 0 = not a video item.
  virtual int VideoAdsCount() const = 0;
  // Whether the random unlock and the gift may offer the item.
  virtual bool CanBeSell() const = 0;
};

}  // namespace game
