#pragma once
// Starts the social network SDK when it first runs and then switches advertiser tracking on.

#include "engine/core/Component.h"

namespace game {

class InitSocialSdk : public engine::Component {
  PLIMSETT_COMPONENT(InitSocialSdk)

 public:
  // Switches both the SDK's advertiser tracking and its advertiser-id collection.
  void SetAdvertiserTracking(bool value);
  void Start() override;
};

}  // namespace game
