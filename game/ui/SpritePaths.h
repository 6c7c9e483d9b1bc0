#pragma once
// Pictures under content/images/ are named by content-relative path in some settings
// ("images/weapons/weapon_3.png", the weapons' icons) and by sprite name on images
// ("sprite:weapons/weapon_3"). This turns the first into the second; other texts pass as they are.

#include <string>

namespace game {

inline std::string SpriteAsset(const std::string& path) {
  static const std::string prefix = "images/";
  static const std::string suffix = ".png";
  if (path.size() > prefix.size() + suffix.size() && path.compare(0, prefix.size(), prefix) == 0 &&
      path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
    return "sprite:" + path.substr(prefix.size(), path.size() - prefix.size() - suffix.size());
  return path;
}

}  // namespace game
