#pragma once
// Pictures by name for data files and code: "sprite:coin", "sprite:button", ... Built-in
// pictures (SpriteArt.h) share one atlas, so the UI draws them in few batches; each is
// painted into it the first time it is drawn. Other names are read from
// content/images/NAME.png.

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Sprite.h"

namespace engine::ui {

class SpriteLibrary {
 public:
  static constexpr const char* SCHEME = "sprite:";

  // The sprite called `name` (without the scheme); null, with an error logged, when unknown.
  static std::shared_ptr<Sprite> Get(const std::string& name);
  // One opaque white texel region of the atlas: plain-colour images draw with it.
  static std::shared_ptr<Sprite> White();
  // Names of the built-in pictures.
  static std::vector<std::string> builtInNames();
  // The atlas of built-in pictures (tools write it out for review).
  static const engine::Image& AtlasImage();

  // The loader behind the "sprite:" scheme.
  static std::shared_ptr<AssetBase> Load(const std::string& path, std::string& error);
  // Paints the built-in picture `name` into the atlas if it is not there yet.
  static void Paint(const std::string& name);
};

}  // namespace engine::ui
