#pragma once
// Shows or hides the whole banner area with the white background behind it: hidden, and the
// real banner removed, while advertising is switched off by the debug switch ForceRewardedAds.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/events/Event.h"

namespace engine {
class GameObject;
}

namespace game {

class BannerLoader : public engine::Component {
  PLIMSETT_COMPONENT(BannerLoader)

 public:
  void VisitFields(engine::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Check(int forceRewardedAds);
  void Show(bool show);

  engine::Ref<engine::GameObject> _banner;
  engine::Ref<engine::GameObject> _bannerBackgroundWhite;
  engine::EventHandle _handle;
};

}  // namespace game
