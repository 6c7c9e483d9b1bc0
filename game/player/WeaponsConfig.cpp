/*
 * Looks weapons up by id, picks the first gift and checks the weapon table after loading. OnLoaded
 * only reports faults to the context and leaves the list as it is. GetById and GetFirstGift
 * therefore cope with a faulty table themselves, answering null or an empty string.
 */
#include "game/player/WeaponsConfig.h"

#include <fmt/format.h>


#include "engine/core/Random.h"

namespace game {

void Weapon::VisitFields(engine::FieldVisitor& v) {
  v("id", id);
  v("mesh", mesh);
  v("material", material);
  v("isHard", isHard);
  v("bgSprite", bgSprite);
  v("frontSprite", frontSprite);
  v("trailColor", trailColor);
  v("trailLength", trailLength);
}

// The pointer leads into the weapons vector, so it dangles once that list is changed or destroyed.
const Weapon* WeaponsConfig::GetById(const std::string& id) const {
  for (const auto& w : weapons)
    if (w.id == id) return &w;
  return nullptr;
}

std::string WeaponsConfig::GetFirstGift() const {
  std::vector<const Weapon*> soft;
  for (const auto& w : weapons)
    if (!w.isHard) soft.push_back(&w);
  if (soft.empty()) return {};
  // Range has to leave out its upper bound here: with three floppy weapons the valid indexes are 0
  // to 2.
  return soft[engine::Random::Range(0, static_cast<int>(soft.size()))]->id;
}

void WeaponsConfig::VisitFields(engine::FieldVisitor& v) { v("weapons", weapons); }

void WeaponsConfig::OnLoaded(const engine::DataContext& context) {
  if (weapons.empty()) context.Report("weapons", "the list is empty; the game needs at least one weapon");
  bool anySoft = false;
  for (size_t i = 0; i < weapons.size(); ++i) {
    const Weapon& w = weapons[i];
    const std::string field = fmt::format("weapons[{}]", i);
    // Tying each id to its position rules out duplicates too: a second "0" at index 1 is reported
    // because "1" is expected.
    if (w.id != std::to_string(i))
      context.Report(field + ".id", fmt::format("expected \"{}\" (ids are the list positions), got \"{}\"", i, w.id));
    if (!w.isHard) {
      anySoft = true;
      if (w.mesh.segments < 2)
        context.Report(field + ".mesh.segments", fmt::format("a floppy weapon needs at least 2 segments, got {}",
                                                             w.mesh.segments));
    }
    if (w.mesh.handleLength <= 0 || w.mesh.headLength <= 0 || w.mesh.handleRadius <= 0 || w.mesh.headWidth <= 0 ||
        w.mesh.headThickness <= 0)
      context.Report(field + ".mesh", "every size must be greater than 0");
    // The negated test reports NaN as well, since NaN > 0 is false.
    if (!(w.trailLength > 0)) context.Report(field + ".trailLength", fmt::format("expected > 0, got {}", w.trailLength));
    if (w.bgSprite.empty() || w.frontSprite.empty()) context.Report(field, "both icon sprites must be named");
    for (const auto& [name, path] : {std::pair{"bgSprite", &w.bgSprite}, std::pair{"frontSprite", &w.frontSprite}}) {
      if (path->empty()) continue;
      if (path->rfind("images/", 0) != 0 || path->size() < 4 || path->compare(path->size() - 4, 4, ".png") != 0)
        context.Report(field + "." + name, fmt::format("expected a PNG under images/, got \"{}\"", *path));
    }
    if (!w.material.empty() && w.material != "metal" && w.material != "wood" && w.material != "rubber" &&
        w.material != "plastic")
      context.Report(field + ".material",
                     fmt::format("expected metal, wood, rubber, plastic or empty, got \"{}\"", w.material));
  }
  // An empty list already has its own message, so this one is for a table of rigid weapons only,
  // where GetFirstGift returns an empty string.
  if (!weapons.empty() && !anySoft)
    context.Report("weapons", "no floppy weapon (isHard false): the first gift is chosen among them");
}

PLIMSETT_REGISTER_ASSET(WeaponsConfig)

}  // namespace game
