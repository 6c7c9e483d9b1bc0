#pragma once
// Where the house banners lead (content/settings/HouseBanners.json): the banners shown in the
// banner area until a real advertisement has loaded, by name, with the store address each
// opens when tapped.

#include <string>
#include <vector>

#include "engine/data/Asset.h"

namespace game {

struct HouseBannerLink {
  std::string name;
  std::string urlAndroid;
  std::string urlIos;

  void VisitFields(engine::FieldVisitor& v) {
    v("name", name);
    v("urlAndroid", urlAndroid);
    v("urlIos", urlIos);
  }
};

class HouseBannerSettings : public engine::AssetBase {
  PLIMSETT_ASSET(HouseBannerSettings)

 public:
  const std::vector<HouseBannerLink>& Banners() const { return _banners; }
  // The banner of that name, or null.
  const HouseBannerLink* Find(const std::string& name) const;

  void VisitFields(engine::FieldVisitor& v) override;
  // Every address must be one the URL opener accepts (http or https with a host); names are
  // unique.
  void OnLoaded(const engine::DataContext& context) override;

 private:
  std::vector<HouseBannerLink> _banners;
};

}  // namespace game
