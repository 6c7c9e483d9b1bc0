#pragma once
// Opens the privacy policy in the system's browser.

#include "engine/core/Component.h"
#include "engine/data/Asset.h"
#include "engine/events/Event.h"
#include "game/ui/LinkSettings.h"

namespace game {

class OpenPrivacyPolicyButton : public engine::Component {
  PLIMSETT_COMPONENT(OpenPrivacyPolicyButton)

 public:
  void OnClick();
  // The policy's address on this platform ("_urlAndroid").
  std::string Url() const;

  void VisitFields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::AssetRef<LinkSettings> _links;
  engine::EventHandle _clickHandle;
};

}  // namespace game
