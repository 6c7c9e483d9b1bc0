// Content checks of the weapons: every weapon's two icon pictures exist in the content folder
// (a missing one would show the "unknown" picture in the store and the gift bar), and every
// weapon is long enough to win levels with. Shorter ones were measured to lose levels: the
// character stops where a short weapon's swing ends before the enemy, whose punch then lands
// (a floppy weapon bends back and loses some of its length).

#include <fmt/format.h>

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/data/Asset.h"
#include "engine/data/ContentValidator.h"
#include "game/player/WeaponsConfig.h"

namespace game {
namespace {

constexpr float MIN_RIGID_LENGTH = 0.9f;   // metres, handle and head
constexpr float MIN_FLOPPY_LENGTH = 0.95f;  // metres

void CheckWeapons(engine::ValidationReport& report) {
  std::string error;
  auto weapons = std::dynamic_pointer_cast<WeaponsConfig>(engine::AssetDatabase::Load(WeaponsConfig::ASSET_PATH, error));
  if (!weapons) return;  // the file pass reports why
  const std::filesystem::path root = engine::Application::contentPath();
  for (size_t i = 0; i < weapons->weapons.size(); ++i) {
    const Weapon& w = weapons->weapons[i];
    auto fault = [&](const std::string& field, const std::string& message) {
      report.errors.push_back(
          engine::DataError{WeaponsConfig::ASSET_PATH, "", "WeaponsConfig", fmt::format("weapons[{}]{}", i, field), message});
    };
    for (const auto& [name, path] : {std::pair{"bgSprite", &w.bgSprite}, std::pair{"frontSprite", &w.frontSprite}})
      if (!path->empty() && !std::filesystem::exists(root / *path))
        fault(std::string(".") + name, fmt::format("no file {} (tools/weapon_icons draws it)", *path));
    const float minimum = w.isHard ? MIN_RIGID_LENGTH : MIN_FLOPPY_LENGTH;
    if (w.mesh.totalLength() < minimum - 1e-4f)
      fault(".mesh", fmt::format("{} weapon {:.2f} m long: at least {:.2f} m (handle and head) reach an enemy in time",
                                 w.isHard ? "a rigid" : "a floppy", w.mesh.totalLength(), minimum));
  }
}

}  // namespace

PLIMSETT_REGISTER_CONTENT_CHECK("weapons", CheckWeapons)

}  // namespace game
