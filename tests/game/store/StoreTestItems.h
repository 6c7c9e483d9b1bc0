/*
 * Gives tests an in-memory implementation of the item settings interface: the getters read plain
 * public fields, so a test can change a field after construction and the next call through the
 * interface sees the new value.
 */
#pragma once
// Store items for tests that do not need the store's settings asset.

#include <string>

#include "game/core/IItemSettings.h"

namespace store_test {

struct TestItem final : game::IItemSettings {
  TestItem(std::string id_, bool locked_ = true, int videos_ = 0, bool canBeSell_ = true)
      : id(std::move(id_)), locked(locked_), videos(videos_), canBeSell(canBeSell_) {}
  std::string id;
  bool locked = true;
  int videos = 0;
  bool canBeSell = true;
  // Not a constructor argument: a test that needs another price, or a sprite, assigns the field
  // before it hands the item to a cell.
  int price = 500;
  std::string sprite, lockedSprite;
  const std::string& Id() const override { return id; }
  const std::string& Sprite() const override { return sprite; }
  const std::string& LockedSprite() const override { return lockedSprite; }
  int Price() const override { return price; }
  bool IsLocked() const override { return locked; }
  int VideoAdsCount() const override { return videos; }
  bool CanBeSell() const override { return canBeSell; }
};

}  // namespace store_test
