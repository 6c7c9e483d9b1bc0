/*
 * Forwards ad requests to the shared mediation object and keeps a list of level notifications for
 * the state dump. Initialisation happens in the first Update rather than in the constructor, which
 * leaves the owner time to subscribe to OnInitialized. The ad and level methods do not check for
 * it, so they also work before that frame.
 */
#include "platform/ads/DesktopPublisherFacade.h"

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "platform/ads/DesktopAdMediation.h"

namespace platform {

DesktopPublisherFacade::DesktopPublisherFacade(std::shared_ptr<DesktopAdMediation> mediation)
    : _mediation(std::move(mediation)) {}

void DesktopPublisherFacade::Update(float /*unscaledDeltaTime*/) {
  if (_initialized) return;
  // Set before the event is raised, so a handler that asks IsInitialized gets true and the event
  // cannot be raised twice.
  _initialized = true;
  engine::Log::Info("publisher: initialised (desktop)");
  _onInitialized.Raise();
}

void DesktopPublisherFacade::LevelStarted(int levelNumber) {
  if (levelNumber < 1) {
    engine::Log::Error("publisher: level start with level {} ignored: levels are numbered from 1", levelNumber);
    return;
  }
  engine::Log::Info("publisher: level {} started", levelNumber);
  // Starts and completions share one list in call order; they are not paired or checked against
  // each other, so a repeated level gives repeated entries.
  _levels.push_back({levelNumber, true, false});
}

void DesktopPublisherFacade::LevelCompleted(int levelNumber, bool success) {
  if (levelNumber < 1) {
    engine::Log::Error("publisher: level completion with level {} ignored: levels are numbered from 1", levelNumber);
    return;
  }
  engine::Log::Info("publisher: level {} completed, {}", levelNumber, success ? "success" : "failure");
  _levels.push_back({levelNumber, false, success});
}

void DesktopPublisherFacade::ShowRewardedVideo(const std::string& placement) { _mediation->ShowRewardedVideo(placement); }

void DesktopPublisherFacade::ShowInterstitial(const std::string& placement) { _mediation->ShowInterstitial(placement); }

void DesktopPublisherFacade::LoadBanner(BannerSize size, BannerPosition position, const std::string& placement) {
  _mediation->LoadBanner(size, position, placement);
}

void DesktopPublisherFacade::DestroyBanner() { _mediation->DestroyBanner(); }

void DesktopPublisherFacade::DumpState(nlohmann::json& out) const {
  nlohmann::json levels = nlohmann::json::array();
  for (const auto& l : _levels) {
    nlohmann::json entry = {{"level", l.levelNumber}, {"event", l.started ? "start" : "complete"}};
    // Success has no meaning for a start, so the key is left out there.
    if (!l.started) entry["success"] = l.success;
    levels.push_back(std::move(entry));
  }
  out["publisher"] = {{"initialized", _initialized}, {"levels", std::move(levels)}};
}

}  // namespace platform
