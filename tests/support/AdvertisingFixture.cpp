/*
 * Puts an advertising adapter into a test scene and scripts the fakes beneath it. The script
 * functions set availability, then install a handler on the publisher fake that answers each show
 * request by driving the mediation fake.
 */
#include "tests/support/AdvertisingFixture.h"

#include "engine/core/GameObject.h"
#include "game/ads/AdvertisingAdapter.h"
#include "game/prefabs/FieldWiring.h"

namespace testing_support {

game::AdvertisingAdapter* AddAdvertisingAdapter(const nlohmann::json& fields) {
  auto* object = engine::GameObject::Create("AdvertisingAdapter");
  // Inactive until the fields are set, so activation finds them already in place.
  object->SetActive(false);
  auto* adapter = object->AddComponent<game::AdvertisingAdapter>();
  if (!fields.empty()) game::SetFields(*adapter, fields);
  object->SetActive(true);
  return adapter;
}

void ScriptRewardedShows(platform::testing::FakeServices& fakes, RewardedOutcome outcome) {
  // Captured by copy: the handler outlives this call, and a reference to this local would dangle.
  auto ads = fakes.ads;
  ads->SetRewardedAvailable(true);
  fakes.publisher->onShowRewardedVideo = [ads, outcome](const std::string& placement) {
    switch (outcome) {
      case RewardedOutcome::Watched:
        ads->SimulateRewardedWatched(placement);
        ads->SetRewardedAvailable(true);
        break;
      case RewardedOutcome::ClosedEarly:
        ads->SimulateRewardedClosedEarly();
        ads->SetRewardedAvailable(true);
        break;
      // Unlike the other outcomes, this one does not set availability again.
      case RewardedOutcome::ShowFailed: ads->SimulateRewardedShowFailed("scripted failure"); break;
    }
  };
}

void ScriptInterstitialShows(platform::testing::FakeServices& fakes) {
  auto ads = fakes.ads;
  ads->interstitialReady = true;
  fakes.publisher->onShowInterstitial = [ads](const std::string&) {
    ads->SimulateInterstitialShown();
    ads->interstitialReady = true;
  };
}

}  // namespace testing_support
