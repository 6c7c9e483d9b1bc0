// Content check: every weapon's two icon pictures exist in the content folder (a missing one
// would show the "unknown" picture in the store and the gift bar).

#include <fmt/format.h>

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/data/Asset.h"
#include "engine/data/ContentValidator.h"
#include "game/player/WeaponsConfig.h"

namespace game {
namespace {

void CheckWeaponIcons(engine::ValidationReport& report) {
  std::string error;
  auto weapons = std::dynamic_pointer_cast<WeaponsConfig>(engine::AssetDatabase::Load(WeaponsConfig::ASSET_PATH, error));
  if (!weapons) return;  // the file pass reports why
  const std::filesystem::path root = engine::Application::contentPath();
  for (size_t i = 0; i < weapons->weapons.size(); ++i) {
    const Weapon& w = weapons->weapons[i];
    for (const auto& [name, path] : {std::pair{"bgSprite", &w.bgSprite}, std::pair{"frontSprite", &w.frontSprite}})
      if (!path->empty() && !std::filesystem::exists(root / *path))
        report.errors.push_back(engine::DataError{WeaponsConfig::ASSET_PATH, "", "WeaponsConfig",
                                                  fmt::format("weapons[{}].{}", i, name),
                                                  fmt::format("no file {} (tools/weapon_icons draws it)", *path)});
  }
}

}  // namespace

PLIMSETT_REGISTER_CONTENT_CHECK("weapon icons", CheckWeaponIcons)

}  // namespace game
