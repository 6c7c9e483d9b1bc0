/*
 * Drives the placeholder from three flags and two shared BannerStatus events. AwakeAdditional
 * fills in missing addresses, Start launches FirstFrames to pick and show one picture, and
 * OnEnable registers for news of a real banner. That news reaches PutAway through an event or
 * through the poll in Update, and _isLoad then blocks later registration and repeated work.
 * Subscriptions last only while the component is enabled and waiting.
 */
#include "game/ads/BannerController.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/RefField.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/BannerStatus.h"
#include "game/ui/SafeAreaOffset.h"

namespace game {

void BannerInfo::VisitFields(engine::FieldVisitor& v) {
  v("pictureObject", pictureObject);
  v("urlIos", urlIos);
  v("urlAndroid", urlAndroid);
  v("Name", Name);
}

void BannerController::VisitFields(engine::FieldVisitor& v) {
  ButtonClickHandler::VisitFields(v);
  v("_rt", _rt);
  v("_banners", _banners);
  v("_links", _links);
}

// An index outside the list is ignored. Set pictures before Start: FirstFrames decides which one
// is visible, and a later picture keeps its own active state until PutAway.
void BannerController::SetBannerPicture(size_t index, engine::GameObject* picture) {
  if (index < _banners.size()) _banners[index].pictureObject.Reset(picture);
}

void BannerController::AwakeAdditional() {
  if (!_links) return;
  for (BannerInfo& banner : _banners) {
    // The Android address alone decides: a banner that has only urlIos set gets both addresses
    // replaced by the listed ones.
    if (!banner.urlAndroid.empty()) continue;
    if (const HouseBannerLink* link = _links->Find(banner.Name)) {
      banner.urlAndroid = link->urlAndroid;
      banner.urlIos = link->urlIos;
    } else {
      engine::Log::Warning("{}: house banner '{}' has no address in {}", gameObject()->path(), banner.Name,
                           _links.path());
    }
  }
}

void BannerController::OnEnable() {
  if (_isLoad) return;
  BannerStatus::OnBannerLoad().Subscribe(this, &BannerController::Init);
  // Set before Init, which may go straight to PutAway and Unregister; Unregister removes the
  // subscription only if this flag is already true.
  _registered = true;
  // Called directly as well, because a real banner may have loaded while this component was
  // disabled.
  Init();
}

void BannerController::OnDisable() { Unregister(); }

// Reached from both OnDisable and PutAway; the flags make a repeated call do nothing.
void BannerController::Unregister() {
  if (_registered) BannerStatus::OnBannerLoad().Unsubscribe(this, &BannerController::Init);
  if (_waitingForBanner) BannerStatus::OnAdBannerLoaded().Unsubscribe(this, &BannerController::PutAway);
  _registered = false;
  _waitingForBanner = false;
}

void BannerController::Init() {
  if (_isLoad) return;
  if (BannerStatus::AdBannerLoaded) {
    // Already loaded, so there is no event left to wait for.
    PutAway();
  } else if (!_waitingForBanner) {
    BannerStatus::OnAdBannerLoaded().Subscribe(this, &BannerController::PutAway);
    _waitingForBanner = true;
  }
}

void BannerController::Start() { engine::StartSequence(*this, FirstFrames()); }

engine::Task BannerController::FirstFrames() {
  if (!_banners.empty()) {
    _bannedId = engine::Random::Range(0, static_cast<int>(_banners.size()));
    for (size_t i = 0; i < _banners.size(); ++i)
      if (engine::GameObject* picture = _banners[i].pictureObject.get())
        picture->SetActive(!_isLoad && static_cast<int>(i) == _bannedId);
  }
  co_await engine::NextFrame();
  co_await engine::NextFrame();
  // Room for the gesture bar below the banner: the area reaches up by the unsafe strip.
  if (engine::ui::RectTransform* rt = _rt.get()) {
    SafeAreaOffset::EnsureSharedSizes();
    const engine::Vec2 max = rt->offsetMax();
    // Added to the current offset, so a top of 100 with a strip of 34 becomes 134; running this
    // twice would add the strip twice.
    rt->SetOffsetMax({max.x, max.y + SafeAreaOffset::BottomUnsafeHeight});
  }
}

void BannerController::Update() {
  if (BannerStatus::AdBannerLoaded && !_isLoad) PutAway();
}

void BannerController::PutAway() {
  if (_isLoad) return;
  // Set first, so that any further call returns at once. This can run inside the raising of
  // OnAdBannerLoaded, and Unregister below then removes the handler during that raise.
  _isLoad = true;
  for (BannerInfo& banner : _banners)
    if (engine::GameObject* picture = banner.pictureObject.get()) picture->SetActive(false);
  if (auto* button = _button.get()) button->SetInteractable(false);
  Unregister();
}

void BannerController::ClickHandler() {
  // With an empty list _bannedId stays 0, which is not below the size 0, so the tap is ignored.
  if (_bannedId < 0 || _bannedId >= static_cast<int>(_banners.size())) return;
  const std::string& url = _banners[static_cast<size_t>(_bannedId)].urlAndroid;
  if (url.empty() || !engine::Application::OpenURL(url))
    engine::Log::Info("house banner '{}': its page could not be opened", _banners[static_cast<size_t>(_bannedId)].Name);
}

PLIMSETT_REGISTER_COMPONENT(BannerController)

}  // namespace game
