#include "game/services/InitSocialSdk.h"

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "platform/Services.h"
#include "platform/social/SocialSdk.h"

namespace game {

namespace {
void SwitchAdvertiserTracking(bool value) {
  auto& sdk = platform::Services::Social();
  sdk.SetAdvertiserTrackingEnabled(value);
  sdk.SetAdvertiserIDCollectionEnabled(value);
}
}  // namespace

void InitSocialSdk::Start() {
  engine::DontDestroyOnLoad(gameObject());
  // The switches belong to the SDK, not to this object: they are set even if it is gone.
  platform::Services::Social().Initialize([] { SwitchAdvertiserTracking(true); });
}

void InitSocialSdk::SetAdvertiserTracking(bool value) { SwitchAdvertiserTracking(value); }

PLIMSETT_REGISTER_COMPONENT(InitSocialSdk)

}  // namespace game
