/*
 * Reads three web addresses from a data asset and checks their form after loading.
 */
#include "game/ui/LinkSettings.h"

#include "platform/url/UrlPolicy.h"

namespace game {

void LinkSettings::VisitFields(engine::FieldVisitor& v) {
  v("googlePlayUrl", _googlePlayUrl);
  v("privacyPolicyUrlAndroid", _privacyPolicyUrlAndroid);
  v("privacyPolicyUrlIos", _privacyPolicyUrlIos);
}

// An empty address passes, so a field may be left unset. A bad one is reported under its data
// name, and the loop goes on to check the rest.
void LinkSettings::OnLoaded(const engine::DataContext& context) {
  // Caught when the content is checked, not when a player taps the button.
  for (auto [field, url] : {std::pair{"googlePlayUrl", &_googlePlayUrl},
                            std::pair{"privacyPolicyUrlAndroid", &_privacyPolicyUrlAndroid},
                            std::pair{"privacyPolicyUrlIos", &_privacyPolicyUrlIos}})
    if (!url->empty() && !platform::IsOpenableUrl(*url)) context.Report(field, "expected an http(s) address");
}

PLIMSETT_REGISTER_ASSET(LinkSettings)

}  // namespace game
