/*
 * Opens the privacy policy address from the linked settings asset when the button on the same
 * object is clicked.
 */
#include "game/ui/OpenPrivacyPolicyButton.h"

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "platform/Services.h"
#include "platform/url/UrlOpener.h"

namespace game {

void OpenPrivacyPolicyButton::VisitFields(engine::FieldVisitor& v) { v("links", _links); }

void OpenPrivacyPolicyButton::Awake() {
  if (auto* button = GetComponent<engine::ui::Button>()) _clickHandle = button->onClick.Subscribe([this] { OnClick(); });
}

void OpenPrivacyPolicyButton::OnDestroy() {
  // The button is looked up again because it may be gone by now; the handle is set if Awake found
  // one.
  if (auto* button = GetComponent<engine::ui::Button>(); button && _clickHandle) button->onClick.Unsubscribe(_clickHandle);
}

// Without a linked asset this is an empty string, which OnClick takes as nothing to open.
std::string OpenPrivacyPolicyButton::Url() const { return _links ? _links->PrivacyPolicyUrlAndroid() : ""; }

void OpenPrivacyPolicyButton::OnClick() {
  const std::string url = Url();
  if (!url.empty()) platform::Services::Url().Open(url);
}

PLIMSETT_REGISTER_COMPONENT(OpenPrivacyPolicyButton)

}  // namespace game
