#pragma once
// The placeholder in the banner area: until a real banner has loaded it shows one house
// banner, drawn at random, that opens its store page when tapped; once one has loaded, the
// placeholder is put away for the rest of the run.

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/data/Asset.h"
#include "engine/tasks/Task.h"
#include "game/ads/ButtonClickHandler.h"
#include "game/ads/HouseBannerSettings.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class RectTransform;
}

namespace game {

struct BannerInfo {
  engine::Ref<engine::GameObject> pictureObject;
  std::string urlIos;      // not used on this platform
  std::string urlAndroid;  // opened on a tap
  std::string Name;

  void VisitFields(engine::FieldVisitor& v);
};

class BannerController : public ButtonClickHandler {
  PLIMSETT_COMPONENT(BannerController)

 public:
  int BannedId() const { return _bannedId; }
  bool IsLoad() const { return _isLoad; }
  const std::vector<BannerInfo>& Banners() const { return _banners; }
  // For banners assembled in code (data files name the picture in the banner's record).
  void SetBannerPicture(size_t index, engine::GameObject* picture);

  void VisitFields(engine::FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

 protected:
  void AwakeAdditional() override;
  void ClickHandler() override;

 private:
  engine::Task FirstFrames();
  void Init();
  void PutAway();
  void Unregister();

  engine::Ref<engine::ui::RectTransform> _rt;  // the placeholder area
  std::vector<BannerInfo> _banners;
  // The addresses, by banner name: a banner without its own address takes the one listed.
  engine::AssetRef<HouseBannerSettings> _links;
  int _bannedId = 0;
  bool _isLoad = false;
  bool _registered = false;
  bool _waitingForBanner = false;
};

}  // namespace game
