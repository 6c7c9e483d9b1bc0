#pragma once
// Web addresses the game opens: its store page and its privacy policy.

#include <string>

#include "engine/data/Asset.h"

namespace game {

class LinkSettings : public engine::AssetBase {
  PLIMSETT_ASSET(LinkSettings)

 public:
  const std::string& GooglePlayUrl() const { return _googlePlayUrl; }
  const std::string& PrivacyPolicyUrlAndroid() const { return _privacyPolicyUrlAndroid; }
  const std::string& PrivacyPolicyUrlIos() const { return _privacyPolicyUrlIos; }

  void VisitFields(engine::FieldVisitor& v) override;
  void OnLoaded(const engine::DataContext& context) override;

 private:
  std::string _googlePlayUrl;
  std::string _privacyPolicyUrlAndroid;
  std::string _privacyPolicyUrlIos;
};

}  // namespace game
