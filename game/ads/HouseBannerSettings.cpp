/*
 * Looks up house banners by name and checks the list on load, reporting each problem under the
 * path of its field, such as banners[2].urlAndroid.
 */
#include "game/ads/HouseBannerSettings.h"

#include <fmt/format.h>

#include <set>

#include "platform/url/UrlPolicy.h"

namespace game {

// Returns the first match, as a pointer into the list: it is valid only while this asset lives and
// the list is unchanged.
const HouseBannerLink* HouseBannerSettings::Find(const std::string& name) const {
  for (const HouseBannerLink& b : _banners)
    if (b.name == name) return &b;
  return nullptr;
}

void HouseBannerSettings::VisitFields(engine::FieldVisitor& v) { v("banners", _banners); }

void HouseBannerSettings::OnLoaded(const engine::DataContext& context) {
  if (_banners.empty()) context.Report("banners", "the list is empty; the banner area needs at least one house banner");
  std::set<std::string> names;
  for (size_t i = 0; i < _banners.size(); ++i) {
    const HouseBannerLink& b = _banners[i];
    const std::string field = fmt::format("banners[{}]", i);
    // The insert fails for a name already seen, so the later of two equal entries is the one
    // reported.
    if (b.name.empty() || !names.insert(b.name).second)
      context.Report(field + ".name", fmt::format("expected a name of its own, got \"{}\"", b.name));
    if (!platform::IsOpenableUrl(b.urlAndroid))
      context.Report(field + ".urlAndroid", fmt::format("expected an http(s) address, got \"{}\"", b.urlAndroid));
    // The iOS address is optional, so it is checked only when present.
    if (!b.urlIos.empty() && !platform::IsOpenableUrl(b.urlIos))
      context.Report(field + ".urlIos", fmt::format("expected an http(s) address, got \"{}\"", b.urlIos));
  }
}

PLIMSETT_REGISTER_ASSET(HouseBannerSettings)

}  // namespace game
